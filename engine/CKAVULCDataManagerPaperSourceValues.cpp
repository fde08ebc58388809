// CKAVULCDataManagerPaperSourceValues.cpp - the computed keywords that
// follow the paper source: whether the current (or the previous) values
// print on roll paper, and how the output paper compares with the paper
// loaded at the current feed source.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCDriverPaperName.hpp"
#include "paper/CKAVULCOriginalPaperSource.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>

using table_value::text;

namespace {

constexpr char kFalse[] = "0";
constexpr char kTrue[] = "1";
// "PaperType" of roll paper and of cut sheets.
constexpr std::int32_t kRollPaperType = 2;
constexpr std::int32_t kCutSheetPaperType = 1;
// Feed-source match: smaller, the same within the tolerance, larger.
constexpr char kFeedSourcePaperSmaller[] = "0";
constexpr char kFeedSourcePaperMatches[] = "1";
constexpr char kFeedSourcePaperLarger[] = "2";
constexpr double kFeedSourceMatchTolerance = 14.17;  // 5 mm in points
// The size code of a user-defined paper at the feed source.
constexpr char kUserDefinedSizeCode[] = "-1";

cf::Ref<CFStringRef> constant(const char* value) { return cf::retain(text(value)); }

// The paper source a store's values print from: the original paper source
// table's answer when the model has the table, else the store's own.
cf::Ref<CFStringRef> paperSourceOfStore(const CKAVULCDataManager& dataManager, CKAVULCDataValueManager& store) {
    if (CKAVULCOriginalPaperSource* original = dataManager.originalPaperSource())
        return original->originalPaperSource(store.allDatas());
    return cf::retain(store.dataValueForKeyword(text(option_keywords::kQARN_PSrc)));
}

// "PaperType" of the store's paper source and feed source; 0 when the
// store or its paper source is missing.
std::int32_t paperTypeOfStore(const CKAVULCDataManager& dataManager, CKAVULCDataValueManager* store,
                              cf::Ref<CFStringRef>* paperSource = nullptr) {
    CKAVULCPaperSourceManager* sources = dataManager.paperSourceManager();
    if (!store || !sources) return 0;
    auto source = paperSourceOfStore(dataManager, *store);
    if (paperSource) *paperSource = source;
    if (!source) return 0;
    return sources->paperType(source.get(), store->dataValueForKeyword(text(option_keywords::kQARN_FdSo)));
}

cf::Ref<CFStringRef> rollPaperSourceOfStore(const CKAVULCDataManager& dataManager, CKAVULCDataValueManager* store) {
    bool isRoll = false;
    statusBoundary([&] { isRoll = paperTypeOfStore(dataManager, store) == kRollPaperType; });
    return constant(isRoll ? kTrue : kFalse);
}

}  // namespace

cf::Ref<CFStringRef> CKAVULCDataManager::rollPaperSource() const {
    return rollPaperSourceOfStore(*this, dataValueManager());
}

cf::Ref<CFStringRef> CKAVULCDataManager::previousRollPaperSource() const {
    return rollPaperSourceOfStore(*this, previousDataValueManager());
}

// currentFeedSourceMatchSize - how the output paper compares with the
// paper loaded at the current feed source: roll paper answers the matched
// width, cut sheets compare the sizes; "1" whenever nothing can be told.
cf::Ref<CFStringRef> CKAVULCDataManager::currentFeedSourceMatchSize() const {
    cf::Ref<CFStringRef> match = constant(kFeedSourcePaperMatches);
    statusBoundary([&] {
        cf::Ref<CFStringRef> source;
        const std::int32_t type = paperTypeOfStore(*this, dataValueManager(), &source);
        if (!source) return;
        if (type == kRollPaperType) {
            if (auto matchedWidth = dataValueForKeyword(text(option_keywords::kQARN_MtWd))) match = matchedWidth;
            return;
        }
        if (type != kCutSheetPaperType) return;
        double width = 0;
        double length = 0;
        cf::Ref<CFStringRef> sizeCode;
        if (deviceReadings().paperSizeAtCurrentFeedSource(*this, width, length, sizeCode) != kNoErr) return;
        if (sizeCode && !cf::equal(sizeCode.get(), text(kUserDefinedSizeCode))) {
            auto currentSource = dataValueForKeyword(text(option_keywords::kQARN_PSrc));
            auto name = driver_paper_name::join(sizeCode.get(), currentSource.get());
            cf::Ref<CFStringRef> osName;
            cf::Ref<CKAVULCPaperSizeStandardization*> loaded;
            raiseIfError(paperReadings().osPaperNameFromQARNPaperName(*this, name.get(), osName));
            raiseIfError(paperReadings().ppdPageSizePaper(*this, osName.get(), loaded));
            if (!loaded) return;
            width = loaded->width();
            length = loaded->length();
        }
        cf::Ref<CKAVULCPaperSizeStandardization*> output;
        raiseIfError(paperReadings().outputPaperSize(*this, output));
        if (!output) return;
        const double dw = output->width() - width;
        const double dl = output->length() - length;
        if (!std::isfinite(dw) || !std::isfinite(dl)) return;
        if (std::fabs(dw) < kFeedSourceMatchTolerance && std::fabs(dl) < kFeedSourceMatchTolerance) return;
        match = constant(dw > 0 || dl > 0 ? kFeedSourcePaperLarger : kFeedSourcePaperSmaller);
    });
    return match;
}

