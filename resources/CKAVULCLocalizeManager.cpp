// CKAVULCLocalizeManager.cpp - the localisation manager's life, the caption
// chain of an option or choice, and tool hints.
#include "resources/CKAVULCLocalizeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCExtendValueConditionInfo.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttribute.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

using namespace localize_manager;

// Finds the user-visible caption or tool hint of an option, or of one of its choices, by asking
// several rule sources in a fixed order. Captions start in localizeControlCaptionString, which
// turns the keyword into the internal name and then tries the condition-dependent rules, the
// merged option's own text and the "@@" key, stopping at the first text or error. A text that is
// found goes through updateLocalizeString, which resolves keys and placeholders, before it is
// handed out. The rules are reached through the data source, so setupDataWithDataManager has to
// run before any lookup. A miss is usually status 0 with no text, so callers must test the text as
// well as the status.
CF_DEFINE_TYPE_ID(CKAVULCLocalizeManager)

CKAVULCLocalizeManager::CKAVULCLocalizeManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCLocalizeManager::~CKAVULCLocalizeManager() { cleanUpClass(); }

// The class gives these two fields no initialisers, so the constructor depends on this call. A
// null data source is the "not set up" state that the lookups test for.
void CKAVULCLocalizeManager::initializeClass() noexcept {
    mDataManagerP = nullptr;
    // Starts at zero because the count is compared with kMaxPlaceholderNesting each time a name
    // placeholder is expanded.
    mPlaceholderNesting = 0;
}

// The back reference is neither retained nor released.
void CKAVULCLocalizeManager::cleanUpClass() noexcept { mDataManagerP = nullptr; }

// The pointer is borrowed, so the data source must stay alive for as long as lookups are made.
// Passing null puts the manager back into its unset state.
OSStatus CKAVULCLocalizeManager::setupDataWithDataManager(const CKAVULCLocalizeDataSource* dataManager) {
    mDataManagerP = dataManager;
    return kNoErr;
}

// localizeControlCaptionString - the dynamic caption, else the plain one,
// else the option's own localize key. Only the dynamic step reads the
// condition values.
OSStatus CKAVULCLocalizeManager::localizeControlCaptionString(CFStringRef keyword, CFStringRef choice,
                                                              CFDictionaryRef conditionOptions,
                                                              cf::Ref<CFStringRef>* controlCaptionString) {
    // Cleared first so that each early return leaves no stale text behind. The out pointer may be
    // null; the lookup then runs for its status alone.
    if (controlCaptionString) *controlCaptionString = nullptr;
    if (!mDataManagerP) return kParamErr;
    cf::Ref<CFDictionaryRef> currentValues;
    // Only a null dictionary is replaced by the current values; an empty one is used as given. The
    // local reference keeps the fetched dictionary alive while the raw pointer is in use below.
    if (!conditionOptions) {
        currentValues = mDataManagerP->localizeCurrentValues();
        conditionOptions = currentValues.get();
    }
    // The steps below compare and look up internal names, so this conversion has to come before
    // them.
    const auto internalKeyword = mDataManagerP->localizeInternalKeyword(keyword);

    cf::Ref<CFStringRef> caption;
    OSStatus status = dynamicLocalizeControlCaptionString(internalKeyword.get(), choice, conditionOptions, &caption);
    // An error ends the chain, while a miss lets it go on. An auto-priority choice without a
    // preset therefore returns kParamErr here, and its merged label is not tried.
    if (status != kNoErr) return status;
    if (!caption) {
        status = controlCaptionStringForOption(internalKeyword.get(), choice, &caption);
        if (status != kNoErr) return status;
    }
    // The choice is not passed on, so a choice that reaches this step gets the text of its
    // option's key. The status can be dropped because this step returns kNoErr on every path.
    if (!caption) uiControlCaptionStringForOption(internalKeyword.get(), &caption);
    if (controlCaptionString) *controlCaptionString = std::move(caption);
    return kNoErr;
}

// dynamicLocalizeControlCaptionString - a choice of the auto-priority
// option has its caption from its preset alone; any other option asks the
// PPD's dynamic captions, the plug-in's, then one source's extend items.
OSStatus CKAVULCLocalizeManager::dynamicLocalizeControlCaptionString(CFStringRef keyword, CFStringRef choice,
                                                                     CFDictionaryRef conditionOptions,
                                                                     cf::Ref<CFStringRef>* controlCaptionString) {
    if (controlCaptionString) *controlCaptionString = nullptr;
    // Needs a choice: the caption of the auto-priority option itself takes the ordinary route
    // below.
    if (choice && cf::equal(keyword, cf::string(option_keywords::kQARN_APri).get()))
        return autoPriorityControlCaptionString(choice, conditionOptions, controlCaptionString);
    if (!mDataManagerP) return kParamErr;

    const auto ppd = mDataManagerP->localizeRuleManagers(CKAVULCLocalizeOrigin::ppd);
    const auto plugin = mDataManagerP->localizeRuleManagers(CKAVULCLocalizeOrigin::machinePlugin);
    CFStringRef text = nullptr;
    CKAVULCValueConditionInfo* line = nullptr;
    dynamicLocalizeValueConditionInfo(keyword, choice, conditionOptions, ppd.dynamicLocalize, &line);
    // The plug-in is asked whenever the PPD gave no line that holds, which includes a PPD rule
    // that exists but whose conditions all fail.
    if (!line) dynamicLocalizeValueConditionInfo(keyword, choice, conditionOptions, plugin.dynamicLocalize, &line);
    if (line) {
        // In these rules the line's choice field carries the caption text. A matching line settles
        // the search even if that text is null, since the extend items are asked only when there
        // is no line.
        text = line->choice();
    } else {
        // The source is picked by keyword alone. Once the PPD's extend items know the keyword, the
        // plug-in's are not consulted, even if the PPD has no fitting line for this choice.
        const CKAVULCPPDExtendItemInfoAttributeManager* extend = nullptr;
        if (ppd.extendItemInfo && ppd.extendItemInfo->isContainsKeyword(keyword))
            extend = ppd.extendItemInfo;
        else if (plugin.extendItemInfo && plugin.extendItemInfo->isContainsKeyword(keyword))
            extend = plugin.extendItemInfo;
        CKAVULCExtendValueConditionInfo* item = nullptr;
        dynamicExtendLocalizeValueConditionInfo(keyword, choice, conditionOptions, extend, &item);
        if (item) text = item->humanReadableText();
    }
    // updateLocalizeString gives none on a failure, yet the status stays 0, so the caller moves on
    // to the plain caption.
    if (text && controlCaptionString) *controlCaptionString = updateLocalizeString(text);
    return kNoErr;
}

// dynamicLocalizeValueConditionInfo - the first line of the option's (or
// the choice's) rule whose conditions hold.
OSStatus CKAVULCLocalizeManager::dynamicLocalizeValueConditionInfo(
    CFStringRef keyword, CFStringRef choice, CFDictionaryRef conditionOptions,
    const CKAVULCPPDDynamicLocalizeAttributeManager* attributeManager, CKAVULCValueConditionInfo** valueConditionInfo) {
    if (valueConditionInfo) *valueConditionInfo = nullptr;
    // A missing manager is an ordinary case, not an error: the source may be absent, and the
    // caller then tries the next one.
    if (!attributeManager || !valueConditionInfo) return kNoErr;
    auto* rule = choice ? attributeManager->dynamicLocalizeAttributeFromOptionKeyword(keyword, choice)
                        : attributeManager->dynamicLocalizeAttributeFromOptionKeyword(keyword);
    if (!rule) return kNoErr;
    // The order of the lines decides: when two lines hold for the same condition values, the
    // earlier one is returned. The line is borrowed from the rule, not retained.
    for (CFTypeRef item : cf::items(rule->valueConditionInfos())) {
        auto* line = cf::as<CKAVULCValueConditionInfo*>(item);
        if (!line) continue;
        if (CKAVULCPPDAttributeManager::isContainedConditionValues(line->conditionChoices(), line->conditionOptions(),
                                                                   conditionOptions)) {
            *valueConditionInfo = line;
            break;
        }
    }
    return kNoErr;
}

// dynamicExtendLocalizeValueConditionInfo - the choice's first extend-item
// line that holds, when it has a display text.
OSStatus CKAVULCLocalizeManager::dynamicExtendLocalizeValueConditionInfo(
    CFStringRef keyword, CFStringRef choice, CFDictionaryRef conditionOptions,
    const CKAVULCPPDExtendItemInfoAttributeManager* attributeManager,
    CKAVULCExtendValueConditionInfo** valueConditionInfo) {
    if (valueConditionInfo) *valueConditionInfo = nullptr;
    // Extend items give texts to choices only, so a lookup for the option itself ends here with
    // nothing found.
    if (!choice || !attributeManager || !valueConditionInfo) return kNoErr;
    auto* line = attributeManager->extendValueConditionInfoForKeyword(keyword, choice, conditionOptions);
    // CFStringGetLength needs a real string, hence the empty literal in place of a null text. A
    // line whose text is null or empty counts as not found, so the plain caption still gets its
    // turn.
    if (line && CFStringGetLength(line->humanReadableText() ? line->humanReadableText() : CFSTR("")) > 0)
        *valueConditionInfo = line;
    return kNoErr;
}

// autoPriorityControlCaptionString - the plug-in's presets come first here.
OSStatus CKAVULCLocalizeManager::autoPriorityControlCaptionString(CFStringRef choice, CFDictionaryRef conditionOptions,
                                                                  cf::Ref<CFStringRef>* controlCaptionString) {
    if (controlCaptionString) *controlCaptionString = nullptr;
    if (!mDataManagerP) return kParamErr;
    CKAVULCPPDPresetAttribute* preset = nullptr;
    OSStatus status = autoPriorityPresetAttributeChoice(
        choice, conditionOptions, mDataManagerP->localizeRuleManagers(CKAVULCLocalizeOrigin::machinePlugin).preset,
        &preset);
    if (status != kNoErr) return status;
    // A missing plug-in manager also arrives here as status 0 with no preset, so the PPD is tried
    // in that case too.
    if (!preset) {
        status = autoPriorityPresetAttributeChoice(
            choice, conditionOptions, mDataManagerP->localizeRuleManagers(CKAVULCLocalizeOrigin::ppd).preset, &preset);
        if (status != kNoErr) return status;
    }
    // Unlike the other lookups, a miss is an error here, and it stops the whole caption chain.
    if (!preset) return kParamErr;
    if (controlCaptionString) *controlCaptionString = updateLocalizeString(preset->humanReadableText());
    return kNoErr;
}

// autoPriorityPresetAttributeChoice - the "QARNAutoPreset" variant that the
// condition values select with the auto-priority option set to the choice.
OSStatus CKAVULCLocalizeManager::autoPriorityPresetAttributeChoice(
    CFStringRef choice, CFDictionaryRef conditionOptions, const CKAVULCPPDPresetAttributeManager* attributeManager,
    CKAVULCPPDPresetAttribute** presetAttribute) const {
    if (presetAttribute) *presetAttribute = nullptr;
    return statusBoundary([&] {
        // Works on a copy, because the choice is written into it and the caller's dictionary,
        // possibly the current values, must not change. If the values hold choice 2 and the
        // caption of choice 3 is wanted, the preset is selected as if 3 were set.
        auto condition = conditionOptions ? cf::adopt(CFDictionaryCreateMutableCopy(nullptr, 0, conditionOptions))
                                          : cf::mutableDictionary();
        // Has to come before the write below, which needs both a dictionary and a value. The
        // raised status becomes the return value.
        if (!condition || !choice) raiseStatus(kParamErr);
        CFDictionarySetValue(condition.get(), cf::string(option_keywords::kQARN_APri).get(), choice);
        if (!mDataManagerP) raiseStatus(kParamErr);
        // Returns success with no preset, which lets the caller go on to the other source.
        if (!attributeManager || !presetAttribute) return;
        *presetAttribute = attributeManager->ppdPresetAttributeToPresetKeyword(
            cf::string(attribute_names::kQARNAutoPreset).get(), condition.get());
    });
}

// controlCaptionStringForOption - the merged option's title, or its
// choice's label.
OSStatus CKAVULCLocalizeManager::controlCaptionStringForOption(CFStringRef keyword, CFStringRef choice,
                                                               cf::Ref<CFStringRef>* controlCaptionString) {
    if (controlCaptionString) *controlCaptionString = nullptr;
    if (!mDataManagerP) return kParamErr;
    bool isOptionFound = false;
    cf::Ref<CFStringRef> text;
    const OSStatus status = mDataManagerP->localizeOptionText(keyword, choice, isOptionFound, text);
    if (status != kNoErr) return status;
    // An option that does not exist leaves the text empty with status 0, so the chain continues to
    // the "@@" key. A choice the option lacks has already returned its error above.
    if (isOptionFound && text && controlCaptionString) *controlCaptionString = updateLocalizeString(text.get());
    return kNoErr;
}

// uiControlCaptionStringForOption - "@@" and the keyword, when a source
// knows that key.
OSStatus CKAVULCLocalizeManager::uiControlCaptionStringForOption(CFStringRef keyword,
                                                                 cf::Ref<CFStringRef>* controlCaptionString) {
    if (controlCaptionString) *controlCaptionString = nullptr;
    // A keyword Foo gives the key "@@Foo".
    const auto key = cf::string(cf::u16(cf::string(kLocalizeKeyPrefix).get()) + cf::u16(keyword));
    auto caption = updateLocalizeString(key.get());
    // updateLocalizeString hands an unknown key back unchanged, so equality means that no source
    // has it. Without this test the user would see the raw "@@" key as a caption.
    if (caption && !cf::equal(caption.get(), key.get()) && controlCaptionString)
        *controlCaptionString = std::move(caption);
    return kNoErr;
}

// toolHintCaptionStringForOption - the help tag of the option or of the
// choice, the PPD's before the plug-in's.
OSStatus CKAVULCLocalizeManager::toolHintCaptionStringForOption(CFStringRef keyword, CFStringRef choice,
                                                                cf::Ref<CFStringRef>* toolHintCaptionString) {
    if (toolHintCaptionString) *toolHintCaptionString = nullptr;
    if (!mDataManagerP) return kParamErr;
    const CKAVULCPPDHelpTagAttribute* helpTag = nullptr;
    for (const auto origin : {CKAVULCLocalizeOrigin::ppd, CKAVULCLocalizeOrigin::machinePlugin}) {
        // The struct is a temporary, but the manager it points to belongs to the source and
        // outlives this statement.
        const auto* manager = mDataManagerP->localizeRuleManagers(origin).helpTag;
        if (!manager) continue;
        helpTag = choice ? manager->helpTagAttributeFromOptionKeyword(keyword, choice)
                         : manager->helpTagAttributeFromOptionKeyword(keyword);
        if (helpTag) break;
    }
    // No help tag in either source is not an error: the status is 0 and the hint stays none.
    if (helpTag && toolHintCaptionString) *toolHintCaptionString = updateLocalizeString(helpTag->localizeKey());
    return kNoErr;
}
