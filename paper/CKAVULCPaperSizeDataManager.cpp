// CKAVULCPaperSizeDataManager.cpp - set-up and teardown, the OS paper name
// maps, the custom papers and the driver paper name conversions.
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include "paper/CKAVULCOSPaperName.hpp"
#include "paper/CKAVULCOSPaperSourceName.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"
#include "ppd/CKAVULCAttributeDataType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

#include <algorithm>
#include <vector>

namespace {

CKAVULCPPDAvailableWidthAttributeManager* widthManager(CKAVULCPPDAttributeManager* manager) {
    return cf::as<CKAVULCPPDAvailableWidthAttributeManager*>(cf::toCF(manager));
}

// The source's manager, or the plug-in's when the source's holds no ranges.
CKAVULCPPDAvailableWidthAttributeManager* widthManagerWithFallback(CKAVULCPPDAvailableWidthAttributeManager* own,
                                                                   CKAVULCPPDAvailableWidthAttributeManager* plugin) {
    // An own manager that exists but lists no ranges counts as absent. The plug-in's manager is
    // returned untested, so the result may be null or empty as well.
    return (own && cf::count(own->ppdAvailableWidthAttributes()) > 0) ? own : plugin;
}

// Tests the beginning only, with case respected: "QARN_" alone passes. Whether the rest has the
// right parts is checked in paperSourceAndPageSizeFromQARNPaperName.
bool hasDriverPaperNamePrefix(CFStringRef name) {
    return cf::view(name).starts_with(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPaperSizeDataManager)

CKAVULCPaperSizeDataManager::CKAVULCPaperSizeDataManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSizeDataManager::~CKAVULCPaperSizeDataManager() { cleanUpClass(); }

// Gives an object without papers or maps; setupDataWithDataManager has to follow before its papers
// can be used.
cf::Ref<CKAVULCPaperSizeDataManager*> CKAVULCPaperSizeDataManager::init() {
    return cf::make<CKAVULCPaperSizeDataManager>();
}

void CKAVULCPaperSizeDataManager::initializeClass() noexcept { mDataManagerP = nullptr; }

void CKAVULCPaperSizeDataManager::cleanUpClass() noexcept {
    mAvailableWidthManagerP = nullptr;
    mLFPCutPaperAvailableWidthManagerP = nullptr;
    mPageSizeManagerP = nullptr;
    mPaperSizeP = nullptr;
    mOutputPaperSizeP = nullptr;
    mCustomPaperInfosP = nullptr;
    mOSPaperNameInfoP = nullptr;
    mReverseOSPaperNameInfoP = nullptr;
    mOSPaperNameToQARNSizeIDInfoP = nullptr;
    mOSPaperNameTableP = nullptr;
    mDataManagerP = nullptr;  // never released: not ours
}

// Raised statuses leave the lambda and become the return value. New objects wait in locals until
// nothing more can raise; the page size manager and the name maps are stored earlier, because
// building the maps reads the manager from its member.
OSStatus CKAVULCPaperSizeDataManager::setupDataWithDataManager(CKAVULCPaperSizeDataManagerOwner* dataManager) {
    return statusBoundary([&] {
        CKAVULCPPDFileType* ppd = dataManager ? dataManager->ppdFileType() : nullptr;
        if (!ppd) raiseStatus(kParamErr);
        auto pageSizeManager = cf::retain(ppd->ppdPageSizeManager());
        auto paper = CKAVULCPaperSizeStandardization::init();
        auto outputPaper = CKAVULCPaperSizeStandardization::init();
        if (!paper || !outputPaper || !pageSizeManager) raiseStatus(kParamErr);

        // The plug-in is optional for the width ranges, but set-up as a whole still needs it:
        // setupOSPaperNameInfo takes the default paper source from it and ends in kParamErr
        // without one.
        CKAVULCAttributeDataType* plugin = dataManager->machinePluginType();
        auto* pluginWidths = plugin ? widthManager(plugin->ppdAvailableWidthAttributeManager()) : nullptr;
        auto* pluginLFPWidths = plugin ? widthManager(plugin->ppdLFPCutPaperAvailableWidthAttributeManager()) : nullptr;
        auto availableWidth =
            cf::retain(widthManagerWithFallback(widthManager(ppd->ppdAvailableWidthAttributeManager()), pluginWidths));
        auto lfpAvailableWidth = cf::retain(widthManagerWithFallback(
            widthManager(ppd->ppdLFPCutPaperAvailableWidthAttributeManager()), pluginLFPWidths));

        // The user's custom papers are read at the first paper setting.
        auto customPaperInfos = cf::mutableDictionary();
        if (!customPaperInfos) raiseStatus(kParamErr);

        // The marked size is the starting paper, or else the first size in the list. With neither,
        // set-up fails, so both papers have a size once it succeeds.
        CKAVULCPPDPageSize* initial = pageSizeManager->markedPPDPageSize();
        if (!initial && !pageSizeManager->ppdPageSizes().empty()) initial = pageSizeManager->ppdPageSizes().front().get();
        if (!initial) raiseStatus(kParamErr);
        // Two separate objects begin with the same size, so that the output paper can later change
        // without altering the current paper.
        raiseIfError(paper->setPaperSizeStandardization(initial->paperSize()));
        raiseIfError(outputPaper->setPaperSizeStandardization(initial->paperSize()));

        mPageSizeManagerP = pageSizeManager;  // the maps walk its sizes
        // The data manager is passed as an argument because mDataManagerP is not assigned until
        // this step has succeeded.
        raiseIfError(setupOSPaperNameInfo(dataManager));

        mDataManagerP = dataManager;
        mAvailableWidthManagerP = availableWidth;
        mLFPCutPaperAvailableWidthManagerP = lfpAvailableWidth;
        mPaperSizeP = paper;
        mOutputPaperSizeP = outputPaper;
        mCustomPaperInfosP = customPaperInfos;
    });
}

// Builds three maps from the PPD's page sizes: OS name to driver name, driver name to OS name, and
// OS name to size ID. They are filled as locals and stored together at the end, so a failure
// halfway leaves the earlier maps whole.
OSStatus CKAVULCPaperSizeDataManager::setupOSPaperNameInfo(CKAVULCPaperSizeDataManagerOwner* dataManager) {
    return statusBoundary([&] {
        auto nameTable = cf::make<CKAVULCOSPaperName>();
        auto sourceTable = cf::make<CKAVULCOSPaperSourceName>();
        auto names = cf::mutableDictionary();
        auto reverseNames = cf::mutableDictionary();
        auto sizeIDs = cf::mutableDictionary();
        if (!dataManager || !nameTable || !sourceTable || !names || !reverseNames || !sizeIDs) raiseStatus(kParamErr);

        CKAVULCAttributeDataType* plugin = dataManager->machinePluginType();
        auto defaultSource = plugin ? plugin->valueStringForKeyword(
                                          table_value::text(attribute_names::kQARNPICADSDefaultPaperSource))
                                    : nullptr;
        // Required up front, although it is used only for OS names that yield no paper source of
        // their own.
        if (!defaultSource) raiseStatus(kParamErr);
        raiseIfError(nameTable->loadOSPaperName());
        raiseIfError(sourceTable->loadOSPaperSourceName());

        auto sizeRange = dataManager->allDataRangeForKeyword(table_value::text(option_keywords::kQARN_Size));
        // Without a page size manager the maps are stored empty, and the name conversions then
        // return their input unchanged.
        if (mPageSizeManagerP) {
            for (const auto& pageSize : mPageSizeManagerP->ppdPageSizes()) {
                auto osName = pageSize->name();
                // A name already in driver form gets no entry. qarnPaperNameFromOSPapername hands
                // it back as it is, which is already the right answer.
                if (!osName || hasDriverPaperNamePrefix(osName.get())) continue;
                auto sizeID = nameTable->paperSizeIDFromOSPaperName(osName.get(), sizeRange.get());
                // No size ID means no driver name can be built; the size is skipped and the others
                // go on.
                if (!sizeID) continue;
                auto sourceID = sourceTable->paperSourceIDFromOSPaperName(osName.get());
                // With size ID "3" and source ID "7" this builds "QARN_3_7"; if the OS name yields
                // no source and the default is "1", it builds "QARN_3_1".
                // paperSourceAndPageSizeFromQARNPaperName takes the same layout apart, so the two
                // must change together.
                std::u16string driverName(kDriverPaperNamePrefix);
                driverName += cf::view(sizeID.get());
                driverName += u'_';
                driverName += cf::view(sourceID ? sourceID.get() : defaultSource.get());
                auto qarnName = cf::string(driverName);
                if (!qarnName) raiseStatus(kParamErr);
                CFDictionarySetValue(names.get(), osName.get(), qarnName.get());
                // Two OS names can lead to one driver name. Both keep their forward entry, but
                // here the later one replaces the earlier, so the way back gives the last OS name
                // in page size order.
                CFDictionarySetValue(reverseNames.get(), qarnName.get(), osName.get());
                CFDictionarySetValue(sizeIDs.get(), osName.get(), sizeID.get());
            }
        }
        mOSPaperNameInfoP = names;
        mReverseOSPaperNameInfoP = reverseNames;
        mOSPaperNameToQARNSizeIDInfoP = sizeIDs;
    });
}

// Needs the data manager that setupDataWithDataManager stores, and fails with kParamErr before
// that. The map is replaced only at the end, so a failed read keeps the previous papers.
OSStatus CKAVULCPaperSizeDataManager::setupCustomPaperInfos() {
    return statusBoundary([&] {
        auto infos = cf::mutableDictionary();
        if (!infos || !mDataManagerP) raiseStatus(kParamErr);
        cf::Ref<CFDictionaryRef> papers;
        raiseIfError(mDataManagerP->customPaperInfoDictionary(&papers));
        // The values are bare references into papers, which therefore has to stay alive until the
        // loop below has put them into infos.
        std::vector<std::pair<std::u16string, CFTypeRef>> byIdentifier;
        for (auto [key, value] : cf::entries(papers.get())) {
            byIdentifier.emplace_back(cf::u16(cf::as<CFStringRef>(key)), value);
        }
        // Plain code-unit order, whatever the locale.
        std::stable_sort(byIdentifier.begin(), byIdentifier.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Keys are running numbers given by sorted position, not the identifiers. Identifiers "9",
        // "10" and "B" sort as "10", "9", "B" and get the first key and the two after it. A new
        // paper that sorts earlier moves the keys of those behind it, so a key is no lasting name
        // for a paper.
        long position = paper_numbers::kFirstCustomPaperKey;
        for (const auto& [identifier, info] : byIdentifier) {
            CFDictionarySetValue(infos.get(), UNSString::stringWithSInt64(position++).get(), info);
        }
        mCustomPaperInfosP = infos;
    });
}

// A bare pointer into the page size manager's data, not a reference of its own; null before
// set-up.
CKAVULCPPDPageSize* CKAVULCPaperSizeDataManager::ppdPageSizeForPageSize(CFStringRef pageSizeName) const {
    return mPageSizeManagerP ? mPageSizeManagerP->ppdPageSizeForPageSize(pageSizeName) : nullptr;
}

// A name without an entry comes back unchanged, so callers cannot tell from the result alone
// whether a mapping existed.
cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::qarnPaperNameFromOSPapername(CFStringRef name) const {
    auto mapped = cf::get<CFStringRef>(mOSPaperNameInfoP.get(), name);
    return cf::retain(mapped ? mapped : name);
}

// The way back through the reverse map; names it does not hold are returned as they came.
cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::osPaperNameFromQARNPaperName(CFStringRef name) const {
    auto mapped = cf::get<CFStringRef>(mReverseOSPaperNameInfoP.get(), name);
    return cf::retain(mapped ? mapped : name);
}

OSStatus CKAVULCPaperSizeDataManager::paperSourceAndPageSizeFromQARNPaperName(CFStringRef name,
                                                                             cf::Ref<CFStringRef>* paperSource,
                                                                             cf::Ref<CFStringRef>* pageSize) {
    // The prefix test also guarantees that the first search below finds an underscore, at index 4.
    if (!name || !hasDriverPaperNamePrefix(name)) return kParamErr;
    const std::u16string_view text = cf::view(name);
    const auto first = text.find(u'_');
    const auto second = text.find(u'_', first + 1);
    // Exactly two underscores are accepted: "QARN_3" lacks the second and "QARN_3_7_1" has a
    // third, and both give kParamErr with the outs untouched. Empty parts are not rejected.
    if (second == std::u16string_view::npos || text.find(u'_', second + 1) != std::u16string_view::npos) {
        return kParamErr;
    }
    // For "QARN_3_7" the underscores lie at 4 and 6, so the source is the text from 7, "7", and
    // the size is one character from 5, "3".
    if (paperSource) *paperSource = cf::string(text.substr(second + 1));
    if (pageSize) *pageSize = cf::string(text.substr(first + 1, second - first - 1));
    return kNoErr;
}

OSStatus CKAVULCPaperSizeDataManager::paperSourceAndPageSizeFromOSPaperName(CFStringRef name,
                                                                           cf::Ref<CFStringRef>* paperSource,
                                                                           cf::Ref<CFStringRef>* pageSize) const {
    // The converted name is a temporary that lives until the call returns, long enough for the
    // parser to read it. An OS name without a mapping reaches the parser unchanged and gives
    // kParamErr unless it is in driver form.
    return paperSourceAndPageSizeFromQARNPaperName(qarnPaperNameFromOSPapername(name).get(), paperSource, pageSize);
}

// Null before set-up as well as when the data manager has no value, so callers treat both alike.
cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::valueOf(const char* keyword) const {
    return mDataManagerP ? mDataManagerP->dataValueForKeyword(table_value::text(keyword)) : nullptr;
}

// Differs from valueOf only in asking for the stored value; the two are separate queries to the
// data manager and should not be swapped.
cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::storedValueOf(const char* keyword) const {
    return mDataManagerP ? mDataManagerP->storedDataValueForKeyword(table_value::text(keyword)) : nullptr;
}
