// CKAVULCLocalizeManagerDoubleSide.cpp - the names of the media and page
// sizes that allow two-sided printing, the constraint test behind them and
// the joining of captions.
#include "resources/CKAVULCLocalizeManager.hpp"

#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCRuleTypedAccess.hpp"

using namespace localize_manager;

namespace {

// Builds the name lists behind the placeholders "^2" and "^3": the media and the page sizes that
// allow two-sided printing, as one joined text each. Candidates come from the data source, are
// tested with what-if ranges that leave the current values alone, and are collected without
// duplicates. Media are then judged by constraint rules, page sizes by the choices left to the
// two-sided option. The collected codes are captioned through localizeControlCaptionString, whose
// texts may hold placeholders again, so these methods can be re-entered; placeholderValue bounds
// that depth.
bool holdsString(CFArrayRef list, CFStringRef value) {
    for (CFTypeRef item : cf::items(list))
        if (cf::equal(cf::as<CFStringRef>(item), value)) return true;
    return false;
}

}  // namespace

// Asks for the option's title and throws the text away, since only the found flag matters; an
// error counts as "no such option". The data source is used without a test, so callers must check
// it first, as both list builders do.
bool CKAVULCLocalizeManager::hasOption(const char* keyword) const {
    bool isOptionFound = false;
    cf::Ref<CFStringRef> title;
    return mDataManagerP->localizeOptionText(cf::string(keyword).get(), nullptr, isOptionFound, title) == kNoErr &&
           isOptionFound;
}

// The codes must be choices of the given keyword, because each is captioned as such under the
// current values.
OSStatus CKAVULCLocalizeManager::joinedCaptions(const char* keyword, CFArrayRef choices, cf::Ref<CFStringRef>* names) {
    return connectLocalizedStringForOption(cf::string(keyword).get(), choices, cf::string(kCaptionSeparator).get(),
                                           names);
}

// doubleSidePrintableMediaNames - a medium is listed once, when one ink
// left to it keeps two-sided printing allowed; a failing what-if range
// fails the whole list.
OSStatus CKAVULCLocalizeManager::doubleSidePrintableMediaNames(cf::Ref<CFStringRef>* names) {
    if (names) *names = nullptr;
    return statusBoundary([&]() -> OSStatus {
        auto media = cf::mutableArray();
        if (!media || !mDataManagerP) return kParamErr;
        // Without the two-sided option the list stays empty, and joining it is not treated as an
        // error.
        if (hasOption(option_keywords::kQARN_DSPr)) {
            const auto mediaKeyword = cf::string(option_keywords::kQARN_Medi);
            const auto inkKeyword = cf::string(option_keywords::kQARN_InkPrefix);
            const auto allMedia = mDataManagerP->localizeAllChoices(mediaKeyword.get());
            // Once the two-sided option exists, a missing media list is a failure, not an empty
            // result.
            if (!allMedia) return kParamErr;
            for (CFTypeRef item : cf::items(allMedia.get())) {
                auto medium = cf::as<CFStringRef>(item);
                if (!medium) continue;
                cf::Ref<CFArrayRef> inks;
                // Asks which inks would remain if this medium were chosen. An error raised here
                // leaves the lambda and becomes the method's status.
                raiseIfError(mDataManagerP->localizeWhatIfRange(inkKeyword.get(), mediaKeyword.get(), medium, inks));
                for (CFTypeRef inkItem : cf::items(inks.get())) {
                    auto ink = cf::as<CFStringRef>(inkItem);
                    // Once the medium is listed, its other inks need no test. With inks A, B and C
                    // where only A is constrained, A adds nothing, B appends the medium and C is
                    // skipped.
                    if (!ink || holdsString(media.get(), medium)) continue;
                    auto condition = cf::mutableDictionary();
                    if (!condition) return kParamErr;
                    // The condition holds exactly two entries, medium and ink. The constraint test
                    // compares entry counts, so adding a third entry here would stop every
                    // two-condition rule from matching.
                    CFDictionarySetValue(condition.get(), mediaKeyword.get(), medium);
                    CFDictionarySetValue(condition.get(), inkKeyword.get(), ink);
                    bool isConstrained = false;
                    raiseIfError(isDoubleSidePrintConstrainedCondition(condition.get(), &isConstrained));
                    if (!isConstrained) CFArrayAppendValue(media.get(), medium);
                }
            }
        }
        return joinedCaptions(option_keywords::kQARN_Medi, media.get(), names);
    });
}

// doubleSidePrintablePageNames - one size code per page size that allows
// "QARN_DSPr" on; a page size whose what-if range or size code fails is
// skipped.
OSStatus CKAVULCLocalizeManager::doubleSidePrintablePageNames(cf::Ref<CFStringRef>* names) {
    if (names) *names = nullptr;
    return statusBoundary([&]() -> OSStatus {
        auto sizeCodes = cf::mutableArray();
        if (!sizeCodes || !mDataManagerP) return kParamErr;
        if (hasOption(option_keywords::kQARN_DSPr)) {
            const auto pageSizeKeyword = cf::string(option_keywords::kPageSize);
            const auto doubleSideKeyword = cf::string(option_keywords::kQARN_DSPr);
            const auto on = cf::string(kDoubleSidePrintOnChoice);
            const auto pageSizes = mDataManagerP->localizeAllChoices(pageSizeKeyword.get());
            if (!pageSizes) return kParamErr;
            for (CFTypeRef item : cf::items(pageSizes.get())) {
                auto pageSize = cf::as<CFStringRef>(item);
                if (!pageSize) continue;
                cf::Ref<CFArrayRef> doubleSideChoices;
                // The question runs the other way round from the media list: with this page size
                // set, is "1" still among the two-sided choices? A failure drops only this page
                // size.
                if (mDataManagerP->localizeWhatIfRange(doubleSideKeyword.get(), pageSizeKeyword.get(), pageSize,
                                                       doubleSideChoices) != kNoErr ||
                    !holdsString(doubleSideChoices.get(), on.get()))
                    continue;
                cf::Ref<CFStringRef> sizeCode;
                if (mDataManagerP->localizePageSizeCode(pageSize, sizeCode) != kNoErr || !sizeCode) continue;
                // Several page sizes may share one size code, so the code is checked before it is
                // added and its caption appears once.
                if (!holdsString(sizeCodes.get(), sizeCode.get())) CFArrayAppendValue(sizeCodes.get(), sizeCode.get());
            }
        }
        // The list now holds size codes rather than page size names, so they are captioned as
        // choices of kQARN_Size, not of kPageSize.
        return joinedCaptions(option_keywords::kQARN_Size, sizeCodes.get(), names);
    });
}

// isDoubleSidePrintConstrainedCondition - the plug-in's constraints on
// "QARN_DSPr" first; without them nothing is constrained.
OSStatus CKAVULCLocalizeManager::isDoubleSidePrintConstrainedCondition(CFDictionaryRef condition,
                                                                       bool* isConstrained) const {
    if (isConstrained) *isConstrained = false;
    if (!mDataManagerP) return kParamErr;
    const auto keyword = cf::string(option_keywords::kQARN_DSPr);
    using Origin = CKAVULCLocalizeOrigin;
    const auto* pluginManager = mDataManagerP->localizeRuleManagers(Origin::machinePlugin).multiUIConstraint;
    const auto* ppdManager = mDataManagerP->localizeRuleManagers(Origin::ppd).multiUIConstraint;
    CFArrayRef pluginConstraints = pluginManager ? pluginManager->ppdUIConstraintsToKeyword(keyword.get()) : nullptr;
    // Returns before the PPD's constraints are looked at, with the result still false. Only a
    // missing list does this; a list that is present but has no match goes on to the PPD.
    if (!pluginConstraints) return kNoErr;
    bool constrained = false;
    OSStatus status = isDoubleSidePrintConstrainedCondition(condition, pluginConstraints, &constrained);
    // The PPD can only add a constraint: it is asked when the plug-in's rules did not match, and
    // cannot lift a match of theirs.
    if (status == kNoErr && !constrained && ppdManager)
        status = isDoubleSidePrintConstrainedCondition(condition, ppdManager->ppdUIConstraintsToKeyword(keyword.get()),
                                                       &constrained);
    if (isConstrained) *isConstrained = constrained;
    return status;
}

// isDoubleSidePrintConstrainedCondition - a constraint matches when its
// conditions are exactly the condition's entries; its constrained choice
// is not compared.
OSStatus CKAVULCLocalizeManager::isDoubleSidePrintConstrainedCondition(CFDictionaryRef condition,
                                                                       CFArrayRef constraints, bool* isConstrained) {
    bool constrained = false;
    for (CFTypeRef item : cf::items(constraints)) {
        auto* constraint = cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item);
        if (!constraint) continue;
        CFArrayRef options = constraint->conditionOptions();
        CFArrayRef choices = constraint->conditionChoices();
        const CFIndex count = cf::count(options);
        // The two arrays are parallel, choice i belonging to option i, so their lengths must
        // agree. The count must also equal that of the condition: for a medium and ink pair, a
        // rule on the medium alone has 1 entry against 2 and is skipped. A rule without conditions
        // matches only an empty condition.
        if (count != cf::count(condition) || cf::count(choices) != count) continue;
        bool matches = true;
        for (CFIndex i = 0; i < count && matches; ++i) {
            CFStringRef option = cf::at<CFStringRef>(options, i);
            // An option that the condition does not hold gives a null value, which ends the
            // comparison as a mismatch.
            CFStringRef value = option ? cf::get<CFStringRef>(condition, option) : nullptr;
            matches = value && cf::equal(cf::at<CFStringRef>(choices, i), value);
        }
        if (matches) {
            constrained = true;
            break;
        }
    }
    if (isConstrained) *isConstrained = constrained;
    return kNoErr;
}

// connectLocalizedStringForOption - every choice needs a caption.
OSStatus CKAVULCLocalizeManager::connectLocalizedStringForOption(CFStringRef keyword, CFArrayRef choices,
                                                                 CFStringRef separateString,
                                                                 cf::Ref<CFStringRef>* connectedString) {
    if (connectedString) *connectedString = nullptr;
    std::u16string text;
    bool isFirst = true;
    for (CFTypeRef item : cf::items(choices)) {
        cf::Ref<CFStringRef> caption;
        // Passing no condition makes the lookup use the current values, fetched again for each
        // choice.
        const OSStatus status = localizeControlCaptionString(keyword, cf::as<CFStringRef>(item), nullptr, &caption);
        if (status != kNoErr) return status;
        // The lookup reports a missing caption as status 0 with no text; here that fails the whole
        // join, so no partial list is handed out.
        if (!caption) return kParamErr;
        // The separator goes before each caption but the first, so A and B joined with ", " give
        // "A, B".
        if (!isFirst) text += cf::view(separateString);
        text += cf::view(caption.get());
        isFirst = false;
    }
    auto made = cf::string(text);
    if (!made) return kParamErr;
    // Set only after all captions have been joined, so on any earlier return the result is still
    // none.
    if (connectedString) *connectedString = std::move(made);
    return kNoErr;
}
