// CKAVULCPaperSizeTable.hpp - the paper size table of one printer model: the
// model's PaperData.xml, one record per paper size id ("-1" the custom
// size), merged over the common record of the library's bundle that the
// model's base resolution selects.
#pragma once

#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "resources/CKAVULCPreference.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"

namespace paper_size_table {
constexpr char kPaperDataResource[] = "PaperData";
constexpr char kPaperDataCommon600[] = "PaperDataCommon600";
constexpr char kPaperDataCommon300[] = "PaperDataCommon300";
constexpr char kPaperDataCommon[] = "PaperDataCommon";
constexpr char kPlistType[] = "plist";

// The common table's resource name for a base resolution, compared exactly.
const char* commonTableForResolution(double baseResolution) noexcept;
}  // namespace paper_size_table

// What the table needs of its data manager, which implements it.
class CKAVULCPaperSizeTableDataManager {
public:
    virtual ~CKAVULCPaperSizeTableDataManager() = default;
    // The model's printer information; none when the data manager has none.
    virtual CKAVULCPrinterInfo* printerInfo() const = 0;
};

class CKAVULCPaperSizeTable : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCPaperSizeTable();
    ~CKAVULCPaperSizeTable() override;

    // InitializeCleanupMethod
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // PaperSizeTableMethod
    // Kept, not owned; comes before the load. Always 0.
    OSStatus setupDataWithDataManager(const CKAVULCPaperSizeTableDataManager* dataManager);
    // The data manager the table points back at, or none.
    const CKAVULCPaperSizeTableDataManager* dataManager() const noexcept { return mDataManagerP; }
    // bundleName: the PPD's "QARNMachineBundleName"; driverBasePath: its
    // "QARNDriverBasePath" as written. -50 without PaperData.xml or printer
    // information; a missing common table is no failure.
    OSStatus loadPaperSizeTable(CFStringRef bundleName, CFStringRef driverBasePath);
    // The model table when its root is a dictionary, else none.
    CFDictionaryRef paperSizeTableData() const noexcept { return preferenceDictionary(); }
    // A new record: the common keys with the entry's keys over them; none
    // when no model table is loaded.
    cf::Ref<CKAVULCPaperSizeParameter*> paperSizeTableSettingForKey(CFStringRef sizeID) const;

    // AccessorMethod
    CFDictionaryRef paperSizeCommonInfo() const noexcept { return mPaperSizeCommonInfoP.get(); }

private:
    const CKAVULCPaperSizeTableDataManager* mDataManagerP = nullptr;
    cf::Ref<CFDictionaryRef> mPaperSizeCommonInfoP;
};
