// CKAVULCGetCustomPaperInfoV2.cpp - handler of message 3810: 3804's answer
// for a paper source and a feed source, with the printer's constraints that
// forbid a feed source for custom paper.
#include "handlers/CKAVULCGetCustomPaperInfoV2.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

namespace {

using table_value::text;

// These count the options named by one constraint condition: the page size by itself, or the page
// size and one more.
constexpr CFIndex kCustomSizeAlone = 1;
constexpr CFIndex kCustomSizeWithPaperSource = 2;

}  // namespace

// Runs the frame's pre-step itself: 3804's operation is not part of it.
OSStatus CKAVULCGetCustomPaperInfoV2::onOperation() {
    return runOperation([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        requireFiniteResolutions();
        const auto& in = message<CKAVULCGetCustomPaperInfoV2Message>();
        cf::Ref<CFStringRef> paperSource = cf::retain(inputString(in.paperSource));
        cf::Ref<CFStringRef> feedSource = cf::retain(inputString(in.feedSource));
        // Each input falls back to its current setting separately, so a client may give one source
        // and leave out the other.
        if (!paperSource) paperSource = dataManager.dataValueForKeyword(text(option_keywords::kQARN_PSrc));
        if (!feedSource) feedSource = dataManager.dataValueForKeyword(text(option_keywords::kQARN_FdSo));
        // The inherited one-argument check comes first and, when it fails, the constraints are not
        // consulted. Both overloads are visible only because the class re-exports the base's name
        // with a using declaration.
        const bool isEnabled = isEnabledCustomPaperPaperSource(paperSource.get()) &&
                               isEnabledCustomPaperPaperSource(paperSource.get(), feedSource.get());
        // The feed source passed on also picks the width type, so ranges follow the client's
        // choice here and not just the current setting.
        answerCustomPaperInfo(paperSource.get(), feedSource.get(), isEnabled);
    });
}

bool CKAVULCGetCustomPaperInfoV2::isEnabledCustomPaperPaperSource(CFStringRef paperSource,
                                                                  CFStringRef feedSource) const {
    bool isEnabled = false;
    statusBoundary([&] {
        // True from this call means that the pair is forbidden, so the negated case is the one
        // that enables custom paper at once.
        if (!isAvailableCustomPaperConstraintDescriptionWithPaperSource(paperSource, feedSource)) {
            isEnabled = true;
            return;
        }
        const auto feedSources = requiredDataManager().allDataRangeForKeyword(text(option_keywords::kQARN_FdSo));
        for (CFTypeRef item : cf::items(feedSources.get())) {
            const auto other = cf::as<CFStringRef>(item);
            if (cf::equal(other, feedSource)) continue;
            // With feed sources A, B and C and A forbidden, a B that is not forbidden ends the
            // search with false. If B and C are forbidden too, or A is the only one, the loop runs
            // out and the answer is true.
            if (!isAvailableCustomPaperConstraintDescriptionWithPaperSource(paperSource, other)) return;
        }
        isEnabled = true;
    });
    return isEnabled;
}

bool CKAVULCGetCustomPaperInfoV2::isAvailableCustomPaperConstraintDescriptionWithPaperSource(
    CFStringRef paperSource, CFStringRef feedSource) const {
    bool isConstrained = false;
    statusBoundary([&] {
        cf::Ref<CFArrayRef> conditions;
        if (requiredDataManager().constraintConditionsForKey(
                text(option_keywords::kQARN_FdSo), feedSource, text(option_keywords::kPageSize),
                text(option_keywords::kCustom), conditions) != kNoErr) {
            // A failed lookup counts as no constraint, which lets the two-argument check answer
            // yes.
            return;
        }
        const CFStringRef paperSourceKeyword = text(option_keywords::kQARN_PSrc);
        for (CFTypeRef item : cf::items(conditions.get())) {
            const auto condition = cf::as<CFDictionaryRef>(item);
            const auto keywords = cf::get<CFArrayRef>(condition, data_manager::kConstraintConditionKeywordsKey);
            const auto choices = cf::get<CFArrayRef>(condition, data_manager::kConstraintConditionChoicesKey);
            const CFIndex count = cf::count(keywords);
            // A condition with a single keyword does not depend on the paper source, so it settles
            // the answer without comparing one.
            if (count == kCustomSizeAlone) {
                isConstrained = true;
                return;
            }
            // Conditions that name three or more options, or none, are passed over and do not
            // forbid anything here.
            if (count != kCustomSizeWithPaperSource) continue;
            for (CFIndex i = 0; i < count; ++i) {
                // Keywords and choices are parallel arrays: the choice at position i belongs to
                // the keyword at i. The paper source may stand at either position, so both are
                // tried.
                if (!cf::equal(cf::at<CFStringRef>(keywords, i), paperSourceKeyword)) continue;
                if (cf::equal(cf::at<CFStringRef>(choices, i), paperSource)) {
                    isConstrained = true;
                    return;
                }
            }
        }
    });
    return isConstrained;
}

// The override is needed although the body matches the base's: kMessage is a static member bound
// by class, so the inherited version would give the size for 3804.
std::uint32_t CKAVULCGetCustomPaperInfoV2::dataStructureSize() const { return messageStructureSize(kMessage); }
