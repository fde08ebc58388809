// CKAVULCLocalizeManager.hpp - the user-visible texts of options and
// choices: captions (dynamic, plain, then the option's "@@" key), tool hints,
// localize-key references and the placeholders "^0" to "^3". Every text
// comes from the rules of the PPD and of the machine plug-in, opened in the
// context's language; nothing is cached.
//   CKAVULCLocalizeManager.cpp          life, the caption chain, tool hints
//   CKAVULCLocalizeManagerStrings.cpp   localize keys and placeholders
//   CKAVULCLocalizeManagerDoubleSide.cpp  the two-sided media and page names
#pragma once

#include "resources/CKAVULCLocalizeDataSource.hpp"
#include "rules/CKAVULCLocalizeService.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCExtendValueConditionInfo;
class CKAVULCPPDPresetAttribute;
class CKAVULCValueConditionInfo;

namespace localize_manager {
// The separator of joined captions.
constexpr char kCaptionSeparator[] = ", ";
// The prefix of a localize-key reference.
constexpr char kLocalizeKeyPrefix[] = "@@";
// The placeholder mark and the four placeholders, in replacement order.
constexpr char kPlaceholderMark[] = "^";
constexpr char kDeviceIDPlaceholder[] = "^0";
constexpr char kUtilityInfoPlaceholder[] = "^1";
constexpr char kDoubleSideMediaPlaceholder[] = "^2";
constexpr char kDoubleSidePagePlaceholder[] = "^3";
// The choice of "QARN_DSPr" that allows two-sided printing.
constexpr char kDoubleSidePrintOnChoice[] = "1";
// How deep the name placeholders may nest: a caption joined into "^2" or
// "^3" may itself hold one. Captions without a cycle reach two levels.
constexpr int kMaxPlaceholderNesting = 4;
}  // namespace localize_manager

class CKAVULCLocalizeManager : public cf::Object, public CKAVULCLocalizeService {
public:
    static CFTypeID typeID();

    CKAVULCLocalizeManager();
    ~CKAVULCLocalizeManager() override;

    // ---- set-up
    // Kept, not owned: the data manager owns this manager. Always 0.
    OSStatus setupDataWithDataManager(const CKAVULCLocalizeDataSource* dataManager);
    const CKAVULCLocalizeDataSource* dataManager() const noexcept { return mDataManagerP; }

    // ---- captions
    // keyword: a client or internal name; choice none captions the option;
    // conditionOptions none: the current values. Status 0 with none when no
    // source has a caption.
    OSStatus localizeControlCaptionString(CFStringRef keyword, CFStringRef choice, CFDictionaryRef conditionOptions,
                                          cf::Ref<CFStringRef>* controlCaptionString) override;
    // The remaining operations take internal names.
    OSStatus dynamicLocalizeControlCaptionString(CFStringRef keyword, CFStringRef choice,
                                                 CFDictionaryRef conditionOptions,
                                                 cf::Ref<CFStringRef>* controlCaptionString);
    static OSStatus dynamicLocalizeValueConditionInfo(CFStringRef keyword, CFStringRef choice,
                                                      CFDictionaryRef conditionOptions,
                                                      const CKAVULCPPDDynamicLocalizeAttributeManager* attributeManager,
                                                      CKAVULCValueConditionInfo** valueConditionInfo);
    static OSStatus dynamicExtendLocalizeValueConditionInfo(
        CFStringRef keyword, CFStringRef choice, CFDictionaryRef conditionOptions,
        const CKAVULCPPDExtendItemInfoAttributeManager* attributeManager,
        CKAVULCExtendValueConditionInfo** valueConditionInfo);
    // -50 when neither source has a matching auto-priority preset.
    OSStatus autoPriorityControlCaptionString(CFStringRef choice, CFDictionaryRef conditionOptions,
                                              cf::Ref<CFStringRef>* controlCaptionString);
    OSStatus autoPriorityPresetAttributeChoice(CFStringRef choice, CFDictionaryRef conditionOptions,
                                               const CKAVULCPPDPresetAttributeManager* attributeManager,
                                               CKAVULCPPDPresetAttribute** presetAttribute) const;
    // -50 for a choice the option lacks.
    OSStatus controlCaptionStringForOption(CFStringRef keyword, CFStringRef choice,
                                           cf::Ref<CFStringRef>* controlCaptionString);
    OSStatus uiControlCaptionStringForOption(CFStringRef keyword, cf::Ref<CFStringRef>* controlCaptionString);
    // A choice's hint never falls back to the option's.
    OSStatus toolHintCaptionStringForOption(CFStringRef keyword, CFStringRef choice,
                                            cf::Ref<CFStringRef>* toolHintCaptionString);

    // ---- strings
    // None on any failure.
    cf::Ref<CFStringRef> updateLocalizeString(CFStringRef string) override;
    cf::Ref<CFStringRef> localizableStringFromAttributeDataType(CFStringRef localizeKey) const;

    // ---- two-sided printing
    OSStatus doubleSidePrintableMediaNames(cf::Ref<CFStringRef>* names);
    OSStatus doubleSidePrintablePageNames(cf::Ref<CFStringRef>* names);
    OSStatus isDoubleSidePrintConstrainedCondition(CFDictionaryRef condition, bool* isConstrained) const;
    static OSStatus isDoubleSidePrintConstrainedCondition(CFDictionaryRef condition, CFArrayRef constraints,
                                                          bool* isConstrained);
    // The choices' captions under the current values joined by the
    // separator; -50 when a choice has no caption.
    OSStatus connectLocalizedStringForOption(CFStringRef keyword, CFArrayRef choices, CFStringRef separateString,
                                             cf::Ref<CFStringRef>* connectedString);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // The text with its placeholders filled; raises on a failure.
    cf::Ref<CFStringRef> replacePlaceholders(CFStringRef string);
    cf::Ref<CFStringRef> placeholderValue(const char* placeholder);
    // The captions of the codes as choices of the option, ", "-joined.
    OSStatus joinedCaptions(const char* keyword, CFArrayRef choices, cf::Ref<CFStringRef>* names);
    // Whether the merged options hold the keyword.
    bool hasOption(const char* keyword) const;

    const CKAVULCLocalizeDataSource* mDataManagerP;
    // How many name placeholders are being expanded now.
    int mPlaceholderNesting;
};
