// CKAVULCDataManagerPaperRanges.cpp - the range filters that follow the
// current paper: paper sources, borderless printing, custom output papers,
// roll fit sides, expansion purpose, feed source, user media and output
// size; the extend-item filter; the opener's and the converter's resets.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCExtendValueConditionInfo.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

using table_value::text;

namespace {

// Narrows the selectable choices of each option to what the current paper, source and values
// allow. The filters that are handed a range and a keyword return kNoErr at once for a null range
// or another option's keyword. An error raised inside statusBoundary becomes the returned status,
// and edits made before it are not undone here. Where a removal hits the value now set, the feed
// source and output size filters also move that value. The extend-item filter and the opener's
// resets fetch their ranges themselves.
constexpr char kOn[] = "1";
constexpr char kOff[] = "0";
// The converter's client kind, and the opener's.
constexpr std::int32_t kConverterClient = 3;
// Versions of the custom-paper paper-source information.
constexpr char kSourceInfoVersion0[] = "0";
constexpr char kSourceInfoVersion1[] = "1";
constexpr char kSourceInfoVersion4[] = "4";
// The plug-in value that bars wide paper from the sheet feeder.
constexpr char kQARNFeedSourceHardConstraintASF[] = "QARNFeedSourceHardConstraintASF";
constexpr char kTrue[] = "True";
// Feed sources: the sheet feeder, and where wide paper goes instead.
constexpr char kFeedSourceASF[] = "0";
constexpr char kFeedSourceWide[] = "16";
// Output size settings.
constexpr char kOutputSizeSameAsPaper[] = "0";
constexpr char kOutputSizeFitToRoll[] = "1";
constexpr char kOutputSizeFitShortSide[] = "11";
constexpr char kOutputSizeFitLongSide[] = "12";
constexpr char kOutputSizeJustSize[] = "41";
constexpr char kOutputSizeJustSizeFallback[] = "42";
// The roll fit sides.
constexpr char kFitSideShort[] = "0";
constexpr char kFitSideLong[] = "1";
// Just-size printing needs this much beyond the paper, both ways.
constexpr double kJustSizeExtra = 2 * CKAVULCPaperSizeDataManager::kJustSizeGrowth;

bool isValue(const cf::Ref<CFStringRef>& value, const char* choice) { return cf::equal(value.get(), text(choice)); }

bool isKeyword(CFStringRef keyword, const char* own) { return cf::equal(keyword, text(own)); }

double width(const PMRect& r) { return r.right - r.left; }
double height(const PMRect& r) { return r.bottom - r.top; }

// A copy of a live list, so that edits of the range do not move the walk.
std::vector<cf::Ref<CFStringRef>> choicesOf(CFArrayRef list) {
    // Each choice is retained, so it stays alive after the range has dropped it. Items that are
    // not strings are left out.
    std::vector<cf::Ref<CFStringRef>> out;
    for (CFTypeRef item : cf::items(list))
        if (auto choice = cf::as<CFStringRef>(item)) out.push_back(cf::retain(choice));
    return out;
}

// The roll fit sides the current paper cannot use, empty without a paper
// model; -50 raised when the model cannot make the list.
cf::Ref<CFArrayRef> unsupportedFitSides(const CKAVULCPaperSizeDataManager* paper) {
    cf::Ref<CFArrayRef> sides;
    // An empty list, not null, means that no side is barred, so callers can walk and count the
    // result without a check.
    if (!paper) return cf::mutableArray();
    raiseIfError(paper->unsupportedRollFitSide(&sides));
    if (!sides) raiseStatus(kParamErr);
    return sides;
}

bool holds(CFArrayRef list, const char* choice) { return CKAVULCDataRange::isContainsChoice(text(choice), list); }

}  // namespace

// updatePaperSourceDataRange - the converter first restores the borderless
// substitutes a borderless request needs; the custom-size removals follow
// the paper's classification; then priority order and preferred sources.
OSStatus CKAVULCDataManager::updatePaperSourceDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    if (!range || !isKeyword(keyword, option_keywords::kQARN_PSrc)) return kNoErr;
    return statusBoundary([&] {
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        CKAVULCPaperSourceManager* sources = paperSourceManager();
        // Worked out before the converter branch because both that branch and the removals below
        // depend on it.
        const bool exceedsLevel5 = paper && paper->isPaperWidthExceededMaxSizeWhenKWMQRLv5();
        if (mClientInfo == kConverterClient) {
            // For the converter, a borderless value of "1" brings back the borderless sources that
            // the range cannot take at present. The isCanSetDataValue test keeps a source that is
            // already selectable from being added again.
            if (sources && isValue(dataValueForKeyword(text(option_keywords::kQARN_Bdls)), kOn)) {
                for (CFTypeRef item : cf::items(sources->borderlessPrintingPaperSourcesWithDataRange(range))) {
                    auto source = cf::as<CFStringRef>(item);
                    if (source && !range->isCanSetDataValue(source)) raiseIfError(range->addDataRange(source));
                }
            }
            // The converter goes on to the removals and the sorting only for a paper that is too
            // wide by this test; otherwise its range keeps the order it has.
            if (!exceedsLevel5) return;
        }
        // Without a paper model the version counts as "0", which passes the next test, but the
        // type then falls back to kNamedSize and so no custom-size removal follows.
        auto version = paper ? paper->customPaperPaperSourceInfoVersion() : cf::string(kSourceInfoVersion0);
        if (sources && (isValue(version, kSourceInfoVersion0) || isValue(version, kSourceInfoVersion1))) {
            const std::uint64_t type = paper ? paper->availablePaperSizeType() : paper_size_type::kNamedSize;
            if (!(type & paper_size_type::kNamedSize)) {
                // All three bits must be set together. A type with kCustomPaper and
                // kRollRetainSize but without kNoMargin4Side fails the test, just like one without
                // the roll bit.
                auto hasAll = [type](std::uint64_t last) {
                    const std::uint64_t bits = paper_size_type::kCustomPaper | paper_size_type::kNoMargin4Side | last;
                    return (type & bits) == bits;
                };
                // A paper that is too wide keeps its retain-size sources even when the bits are
                // missing; it loses the bordered and auto-expand sources further down instead.
                if (!hasAll(paper_size_type::kRollRetainSize) && !exceedsLevel5)
                    raiseIfError(sources->removeBorderlessRetainPaperSourceDataRanges(range));
                if (!hasAll(paper_size_type::kRollAutoExpand))
                    raiseIfError(sources->removeBorderlessAutoExpandPaperSourceDataRanges(range));
                if (exceedsLevel5) raiseIfError(sources->removeBordersAndAutoExpandPaperSourceDataRanges(range));
            }
        }
        // Sorting has to come before the shift below, since a later sort could move the preferred
        // sources away from the top again.
        if (sources) raiseIfError(sources->sortPaperSourceDataRangesWithCustomPriority(range));
        // Version "4" keeps the plain priority order; the other versions go on to put the paper's
        // preferred sources first.
        if (isValue(version, kSourceInfoVersion4) || !paper) return;
        auto preferred = paper->preferredPaperSources();
        if (preferred) raiseIfError(range->shiftDataRangeValuesToTopIndex(preferred.get()));
    });
}

// updateBorderlessPrintingDataRange - a custom paper whose source offers
// borderless printing only as one of two choices, without auto-expansion,
// cannot print borderless.
OSStatus CKAVULCDataManager::updateBorderlessPrintingDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    // The converter's range is left as it is, so it can still request borderless printing that
    // this filter would bar for other clients.
    if (!range || !isKeyword(keyword, option_keywords::kQARN_Bdls) || mClientInfo == kConverterClient) return kNoErr;
    return statusBoundary([&] {
        auto source = dataValueForKeyword(text(option_keywords::kQARN_PSrc));
        cf::Ref<CFArrayRef> whatIf;
        // Asks which borderless choices the current paper source would allow, whatever the range
        // holds at the moment.
        raiseIfError(dataSpecRangeForKey(text(option_keywords::kQARN_Bdls), text(option_keywords::kQARN_PSrc),
                                         source.get(), whatIf));
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        const std::uint64_t type = paper ? paper->availablePaperSizeType() : paper_size_type::kNamedSize;
        // Exactly two choices means that borderless is optional on this source, so taking "1" away
        // leaves the other one. A source with a single choice is not touched. Either the
        // named-size bit or the auto-expand bit is enough to keep borderless.
        if (cf::count(whatIf.get()) == 2 &&
            !(type & (paper_size_type::kNamedSize | paper_size_type::kRollAutoExpand)))
            raiseIfError(range->removeDataRangeValue(text(kOn)));
    });
}

// updateOutputPaperInfoDataRange - a custom output paper stays only within
// the custom limits and on a source that takes custom paper.
OSStatus CKAVULCDataManager::updateOutputPaperInfoDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    // An empty range has nothing to remove, so the source query and the walk over the custom
    // papers are spared.
    if (!range || !isKeyword(keyword, option_keywords::kQARN_OPapInfo) || cf::count(range->dataRange()) == 0)
        return kNoErr;
    return statusBoundary([&] {
        auto source = dataValueForKeyword(text(option_keywords::kQARN_PSrc));
        cf::Ref<CFArrayRef> customSources;
        // Lists the paper sources that remain possible when the page size is set to custom.
        raiseIfError(dataSpecRangeForKey(text(option_keywords::kQARN_PSrc), text(option_keywords::kPageSize),
                                         text(option_keywords::kCustom), customSources));
        // No current source counts as one that does not take custom paper, and every custom output
        // paper that gets a choice name below is then removed.
        const bool sourceTakesCustom = source && CKAVULCDataRange::isContainsChoice(source.get(), customSources.get());
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        if (!paper) return;
        const PMRect minimum = paper->minimumCustomPaperRect();
        const PMRect maximum = paper->maximumCustomPaperRect();
        // Collected and removed in one walk of the range: a removal per
        // paper would cost the number of papers times the number of choices.
        std::unordered_set<std::u16string> removed;
        for (auto [key, value] : cf::entries(paper->customPaperInfos())) {
            auto info = cf::as<CFDictionaryRef>(value);
            auto name = cf::as<CFStringRef>(key);
            if (!info || !name) continue;
            // The range holds choice names built from both the paper's name and its info, so the
            // same function has to build the text to be removed. An entry for which no name can be
            // built is skipped.
            auto choice = paper_numbers::customOutputPaperName(name, info);
            if (!choice) continue;
            // The limits themselves are allowed: with a maximum width of 600, a paper 600 wide
            // stays and one 600.5 wide goes. Width and height are tested separately, so a paper is
            // not turned to make it fit.
            const double w = paper_numbers::customPaperNumber(info, custom_paper_key::kWidth);
            const double h = paper_numbers::customPaperNumber(info, custom_paper_key::kHeight);
            if (h > height(maximum) || w > width(maximum) || !sourceTakesCustom || w < width(minimum) ||
                h < height(minimum))
                removed.emplace(cf::view(choice.get()));
        }
        raiseIfError(range->removeDataRangeValues(removed));
    });
}

// Fit sides matter only while page expansion is "1"; otherwise the range stays whole. The sides to
// drop come from the paper model, and empty strings among them are skipped, because removing an
// empty choice would clear the whole list.
OSStatus CKAVULCDataManager::updateRollFitSideDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    if (!range || !isKeyword(keyword, option_keywords::kQARN_RFitSide)) return kNoErr;
    return statusBoundary([&] {
        if (!isValue(dataValueForKeyword(text(option_keywords::kQARN_ExpaPage)), kOn)) return;
        auto unsupported = unsupportedFitSides(paperSizeDataManager());
        for (CFTypeRef item : cf::items(unsupported.get()))
            if (auto side = cf::as<CFStringRef>(item); side && CFStringGetLength(side) > 0)
                raiseIfError(range->removeDataRangeValue(side));
    });
}

// updateExpandPurposeDataRange - fitting to the roll needs a usable side.
OSStatus CKAVULCDataManager::updateExpandPurposeDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    if (!range || !isKeyword(keyword, option_keywords::kQARN_ExpaPurp)) return kNoErr;
    return statusBoundary([&] {
        // Without page expansion the purpose has no effect on the paper, so the range is left
        // alone.
        if (!isValue(dataValueForKeyword(text(option_keywords::kQARN_ExpaPage)), kOn)) return;
        auto unsupported = unsupportedFitSides(paperSizeDataManager());
        // Only the counts are compared. With two fit sides in the full list, two unsupported sides
        // remove purpose "0", while one unsupported side leaves it, since the other can still be
        // used.
        if (cf::count(unsupported.get()) == cf::count(allDataRangeForKeyword(text(option_keywords::kQARN_RFitSide)).get()))
            raiseIfError(range->removeDataRangeValue(text(kOff)));
    });
}

// Takes the sheet feeder "0" away when the plug-in sets the hard constraint to exactly "True" and
// the paper is not narrower than the feeder's limit. Without a plug-in or with another value
// nothing changes, and the converter is left out altogether.
OSStatus CKAVULCDataManager::updateFeedSourceDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    if (!range || !isKeyword(keyword, option_keywords::kQARN_FdSo) || mClientInfo == kConverterClient) return kNoErr;
    return statusBoundary([&] {
        CKAVULCMachinePluginType* plugin = machinePluginType();
        auto hard = plugin ? plugin->valueStringForKeyword(text(kQARNFeedSourceHardConstraintASF)) : nullptr;
        if (!isValue(hard, kTrue) || CKAVULCPaperSettingsDecisioner::isLessThanASFWidth(this)) return;
        raiseIfError(range->removeDataRangeValue(text(kFeedSourceASF)));
        // Removing the choice does not change the value in use, so a feed source still at "0" is
        // moved to "16" here. The linked update carries the options that depend on it along.
        if (isValue(dataValueForKeyword(text(option_keywords::kQARN_FdSo)), kFeedSourceASF))
            raiseIfError(setDataValueAndUpdateLinkedValue(text(kFeedSourceWide), text(option_keywords::kQARN_FdSo)));
    });
}

// The work is done by the printer decisions service, and only when a user media coordinator
// exists; without one the range stays as it is and the call succeeds.
OSStatus CKAVULCDataManager::updateUserMediaDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    if (!range || !isKeyword(keyword, option_keywords::kQARN_UserMedi) || !userMediaCoordinator()) return kNoErr;
    return mServices.printerDecisions->updateUserMediaDataRange(*this, *range);
}

// Runs two separate checks: whether the paper leaves room for just-size printing, and which
// fit-to-roll settings still have a usable side. The first may also change the current value; the
// second only removes choices.
OSStatus CKAVULCDataManager::updateOutputSizeSettingDataRange(CKAVULCDataRange* range, CFStringRef keyword) {
    if (!range || !isKeyword(keyword, option_keywords::kQARN_OutSizSt)) return kNoErr;
    return statusBoundary([&] {
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        CKAVULCPaperSizeStandardization* current = paper ? paper->paperSize() : nullptr;
        const PMRect paperRect = current ? current->standardizedPaperRect() : PMRect{};
        const PMRect maximum = paper ? paper->standardizedMaximumRect() : PMRect{};
        // One side without room is enough. With an extra of 10, a paper 595 wide needs a maximum
        // of at least 605. Without a paper model both rectangles are zero, so a positive extra
        // removes just-size.
        if (width(paperRect) + kJustSizeExtra > width(maximum) || height(paperRect) + kJustSizeExtra > height(maximum)) {
            raiseIfError(range->removeDataRangeValue(text(kOutputSizeJustSize)));
            if (isValue(dataValueForKeyword(text(option_keywords::kQARN_OutSizSt)), kOutputSizeJustSize)) {
                // The replacement for a current "41" is "0" if the range can take it, else "42".
                // If it can take neither, the value is not changed. This runs after the removal,
                // so the range is asked in its new state.
                const char* to = range->isCanSetDataValue(text(kOutputSizeSameAsPaper)) ? kOutputSizeSameAsPaper
                                 : range->isCanSetDataValue(text(kOutputSizeJustSizeFallback))
                                     ? kOutputSizeJustSizeFallback
                                     : nullptr;
                if (to) raiseIfError(setDataValueAndUpdateLinkedValue(text(to), text(option_keywords::kQARN_OutSizSt)));
            }
        }
        auto unsupported = unsupportedFitSides(paper);
        // Each barred side removes its own setting, short "0" taking "11" and long "1" taking
        // "12".
        if (holds(unsupported.get(), kFitSideShort)) raiseIfError(range->removeDataRangeValue(text(kOutputSizeFitShortSide)));
        if (holds(unsupported.get(), kFitSideLong)) raiseIfError(range->removeDataRangeValue(text(kOutputSizeFitLongSide)));
        // The general fit-to-roll setting "1" goes only when as many sides are barred as the full
        // list holds. One barred side out of two removes "11" or "12" but keeps "1".
        if (cf::count(unsupported.get()) == cf::count(allDataRangeForKeyword(text(option_keywords::kQARN_RFitSide)).get()))
            raiseIfError(range->removeDataRangeValue(text(kOutputSizeFitToRoll)));
    });
}

// ---- extend items ----------------------------------------------------------------

OSStatus CKAVULCDataManager::updateExtendItemDataRanges() {
    return statusBoundary([&] {
        CKAVULCDataValueManager* store = dataValueManager();
        if (!store) return;
        // Gives null both for a missing source and for a manager of another type, which the tests
        // below treat as a source that has no extend items.
        auto managerOf = [](CKAVULCAttributeDataType* source) {
            return source ? dynamic_cast<CKAVULCPPDExtendItemInfoAttributeManager*>(
                                source->ppdExtendItemInfoAttributeManager())
                          : nullptr;
        };
        CKAVULCPPDExtendItemInfoAttributeManager* ppd = managerOf(mPPDFileTypeP.get());
        CKAVULCPPDExtendItemInfoAttributeManager* plugin = managerOf(mMachinePluginTypeP.get());
        // The keywords are copied out first, so the walk does not depend on the live dictionary
        // while the ranges are being updated.
        std::vector<cf::Ref<CFStringRef>> keywords;
        for (auto [key, value] : cf::entries(store->allDatas()))
            if (auto keyword = cf::as<CFStringRef>(key)) keywords.push_back(cf::retain(keyword));
        for (const auto& keyword : keywords) {
            // The PPD's rules win: the plug-in is asked only for a keyword that the PPD does not
            // contain, so the two sets of rules are not mixed for one option.
            if (ppd && ppd->isContainsKeyword(keyword.get())) {
                raiseIfError(updateExtendItemDataRangeForKey(keyword.get(), ppd));
            } else if (plugin && plugin->isContainsKeyword(keyword.get())) {
                raiseIfError(updateExtendItemDataRangeForKey(keyword.get(), plugin));
            }
        }
    });
}

// updateExtendItemDataRangeForKey - a choice stays only while a line of its
// item holds now and sets values that their ranges can take.
OSStatus CKAVULCDataManager::updateExtendItemDataRangeForKey(CFStringRef keyword,
                                                             CKAVULCPPDExtendItemInfoAttributeManager* manager) {
    CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
    CKAVULCDataValueManager* store = dataValueManager();
    // An option without a range has nothing to filter and counts as success, so the loop over all
    // keywords carries on.
    if (!range || !manager || !store) return kNoErr;
    return statusBoundary([&] {
        auto choices = choicesOf(range->dataRange());
        for (auto it = choices.rbegin(); it != choices.rend(); ++it) {
            // An empty choice would empty the whole list.
            if (CFStringGetLength(it->get()) == 0) continue;
            // Looks for a line of this choice that fits the current values. Ranges are edited here
            // but values are not set, so each choice is judged against the store's own data.
            CKAVULCExtendValueConditionInfo* line =
                manager->extendValueConditionInfoForKeyword(keyword, it->get(), store->allDatas());
            CFDictionaryRef sets = line ? line->setValueDictionary() : nullptr;
            // The choice survives only if its line sets at least one value and those values pass
            // isEnabledCondition. No line, or a line with an empty set, falls through to the
            // removal.
            if (cf::count(sets) > 0 && isEnabledCondition(sets)) continue;
            raiseIfError(range->removeDataRangeValue(it->get()));
        }
    });
}

// ---- the opener's and the converter's resets --------------------------------------

OSStatus CKAVULCDataManager::updatePaperSourceDataRangeForQARNOpener() {
    CKAVULCDataRange* range = nsDataRangeForKeyword(text(option_keywords::kQARN_PSrc));
    // Puts back the range's own reset state instead of applying the paper source filter above; a
    // missing range counts as success.
    return range ? range->resetDataRange() : kNoErr;
}

// updatePaperSizeDataRangeForQARNOpener - the sizes the selectable page
// sizes offer on the current source. A size code may hold "_" itself, so it
// is the text between the prefix and the source's suffix at the end.
OSStatus CKAVULCDataManager::updatePaperSizeDataRangeForQARNOpener() {
    CKAVULCDataRange* sizes = nsDataRangeForKeyword(text(option_keywords::kQARN_Size));
    CKAVULCDataRange* pageSizes = nsDataRangeForKeyword(text(option_keywords::kPageSize));
    if (!sizes || !pageSizes) return kNoErr;
    return statusBoundary([&] {
        // With source "3" the suffix is "_3". The names below must end with it, which limits the
        // result to page sizes of the current source.
        std::u16string suffix(u"_");
        suffix += cf::view(dataValueForKeyword(text(option_keywords::kQARN_PSrc)).get());
        // The old sizes are cleared before the new ones are collected. The walk uses a copy, since
        // removing from the list being walked would disturb it. An error after this point leaves
        // the sizes cleared or only partly refilled.
        for (const auto& size : choicesOf(sizes->dataRange())) raiseIfError(sizes->removeDataRangeValue(size.get()));
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        const std::u16string_view prefix(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix);
        for (const auto& pageSize : choicesOf(pageSizes->dataRange())) {
            // The paper model translates the system's paper name into the driver's own; without a
            // model the page size is taken as it stands.
            auto name = paper ? paper->qarnPaperNameFromOSPapername(pageSize.get()) : pageSize;
            const std::u16string_view units = cf::view(name.get());
            // A name without the driver prefix, or one for another source, is passed over without
            // an error.
            if (!units.starts_with(prefix) || !units.ends_with(suffix)) continue;
            // Prefix and suffix may match yet leave no size code between them, or even overlap.
            // This stops the substr length below from being zero or wrapping around, as it is
            // unsigned.
            if (units.size() <= prefix.size() + suffix.size()) raiseStatus(kParamErr);
            // Cutting by length at both ends keeps any "_" inside the code: prefix, then "A4_B",
            // then "_3" gives "A4_B", where splitting at "_" would give only "A4".
            auto code = cf::string(units.substr(prefix.size(), units.size() - prefix.size() - suffix.size()));
            raiseIfError(sizes->addDataRange(code.get()));
        }
    });
}
