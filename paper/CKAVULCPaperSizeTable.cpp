// CKAVULCPaperSizeTable.cpp - loading the model's and the common paper size
// tables, and merging them into size records.
#include "paper/CKAVULCPaperSizeTable.hpp"

#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace paper_size_table {

const char* commonTableForResolution(double baseResolution) noexcept {
    // Exact comparison is enough for whole numbers such as 600.0, which a double holds exactly.
    // Anything else, for example 1200 or 599.9, falls through to the general table.
    if (baseResolution == 600.0) return kPaperDataCommon600;
    if (baseResolution == 300.0) return kPaperDataCommon300;
    return kPaperDataCommon;
}

}  // namespace paper_size_table

CF_DEFINE_TYPE_ID(CKAVULCPaperSizeTable)

CKAVULCPaperSizeTable::CKAVULCPaperSizeTable() : CKAVULCPreference(typeID()) { initializeClass(); }

CKAVULCPaperSizeTable::~CKAVULCPaperSizeTable() { cleanUpClass(); }

void CKAVULCPaperSizeTable::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mPaperSizeCommonInfoP = nullptr;
}

// cleanUpClass - the data manager is not ours to release.
void CKAVULCPaperSizeTable::cleanUpClass() noexcept {
    mDataManagerP = nullptr;
    mPaperSizeCommonInfoP = nullptr;
}

OSStatus CKAVULCPaperSizeTable::setupDataWithDataManager(const CKAVULCPaperSizeTableDataManager* dataManager) {
    mDataManagerP = dataManager;
    return kNoErr;
}

OSStatus CKAVULCPaperSizeTable::loadPaperSizeTable(CFStringRef bundleName, CFStringRef driverBasePath) {
    using namespace paper_size_table;
    // The steps report failure by raising a status, which statusBoundary turns into the return
    // value. Nothing undoes earlier steps, so what the first one stored in this object stays when
    // a later one fails.
    return statusBoundary([&] {
        raiseIfError(model_folder::loadModelFolderResource(*this, bundleName, driverBasePath,
                                                           table_value::text(kPaperDataResource),
                                                           table_value::text(model_folder::kXMLType), true));
        auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
        if (!bundle) raiseStatus(kParamErr);
        // A missing data manager and one without printer information both end as null here and
        // then as kParamErr below, which is why setupDataWithDataManager must come first.
        CKAVULCPrinterInfo* printerInfo = mDataManagerP ? mDataManagerP->printerInfo() : nullptr;
        auto driverInfo =
            printerInfo ? printerInfo->printerInfoDataSettingForKey(table_value::text(printer_info_key::kDriverInfo))
                        : nullptr;
        if (!driverInfo) raiseStatus(kParamErr);
        const char* common = commonTableForResolution(driverInfo->baseResolution());
        auto path = bundle->pathForResource(table_value::text(common), table_value::text(kPlistType));
        auto root = CKAVULCPropertyListFile::propertyListDataFromFilePath(path.get());
        // A root that is not a dictionary becomes null and the load still succeeds, with records
        // then built from the model's entry alone. The retain keeps the dictionary alive after
        // root goes out of scope.
        mPaperSizeCommonInfoP = cf::retain(cf::as<CFDictionaryRef>(root.get()));
    });
}

// paperSizeTableSettingForKey - the entry's keys replace the common ones;
// an id without an entry gives the common record alone.
cf::Ref<CKAVULCPaperSizeParameter*> CKAVULCPaperSizeTable::paperSizeTableSettingForKey(CFStringRef sizeID) const {
    CFDictionaryRef table = paperSizeTableData();
    if (!table) return {};
    // The common record serves every size id, so the merge works on a copy. Capacity 0 sets no
    // limit on added keys, and adopt takes over the reference that the Create call returns.
    auto merged = mPaperSizeCommonInfoP
                      ? cf::adopt(CFDictionaryCreateMutableCopy(nullptr, 0, mPaperSizeCommonInfoP.get()))
                      : cf::mutableDictionary();
    if (!merged) return {};
    if (auto entry = sizeID ? cf::get<CFDictionaryRef>(table, sizeID) : nullptr) {
        // Values are replaced whole, not merged inside: common {A:1, B:2} with entry {B:3, C:4}
        // gives {A:1, B:3, C:4}, and an array in the entry displaces the common array entirely.
        for (const auto& [key, value] : cf::entries(entry)) CFDictionarySetValue(merged.get(), key, value);
    }
    auto record = cf::make<CKAVULCPaperSizeParameter>();
    record->setPaperSizeTableInfo(merged.get());
    return record;
}
