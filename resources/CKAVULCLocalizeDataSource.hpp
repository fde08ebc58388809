// CKAVULCLocalizeDataSource.hpp - what the localisation manager needs of its
// data manager: the rule managers of the PPD and of the machine plug-in, the
// texts of the merged options and a few values and questions of the setting
// engine. The resources layer lies below the PPD, paper and engine layers,
// so it speaks in rule managers and plain values; the data manager
// implements it.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCPPDDynamicLocalizeAttributeManager;
class CKAVULCPPDExtendItemInfoAttributeManager;
class CKAVULCPPDHelpTagAttributeManager;
class CKAVULCPPDLocalizedStringAttributeManager;
class CKAVULCPPDMultiUIConstraintAttributeManager;
class CKAVULCPPDPresetAttributeManager;

// The two attribute sources whose rules give texts.
enum class CKAVULCLocalizeOrigin { ppd, machinePlugin };

// The rule managers of one source that texts come from; each none while the
// source or its manager is absent. Not owned: valid while the source lives.
struct CKAVULCLocalizeRuleManagers {
    CKAVULCPPDDynamicLocalizeAttributeManager* dynamicLocalize = nullptr;
    CKAVULCPPDExtendItemInfoAttributeManager* extendItemInfo = nullptr;
    CKAVULCPPDPresetAttributeManager* preset = nullptr;
    CKAVULCPPDHelpTagAttributeManager* helpTag = nullptr;
    CKAVULCPPDLocalizedStringAttributeManager* localizedString = nullptr;
    CKAVULCPPDMultiUIConstraintAttributeManager* multiUIConstraint = nullptr;
};

class CKAVULCLocalizeDataSource {
public:
    virtual CKAVULCLocalizeRuleManagers localizeRuleManagers(CKAVULCLocalizeOrigin origin) const = 0;
    // The PPD's device identifier; -50 without a PPD.
    virtual OSStatus localizeDeviceID(cf::Ref<CFStringRef>& deviceID) const = 0;
    // The title of a merged option (no choice) or the label of its choice;
    // text may be none. -50 without merged options or for a choice the
    // option lacks; 0 with isOptionFound false when there is no such option.
    virtual OSStatus localizeOptionText(CFStringRef keyword, CFStringRef choice, bool& isOptionFound,
                                        cf::Ref<CFStringRef>& text) const = 0;
    // Every current value, or none without a current-value store.
    virtual cf::Ref<CFDictionaryRef> localizeCurrentValues() const = 0;
    // The choices the keyword may offer, or none.
    virtual cf::Ref<CFArrayRef> localizeAllChoices(CFStringRef keyword) const = 0;
    // The choices of the key that would remain were the option set to the
    // choice; the current values stay as they are.
    virtual OSStatus localizeWhatIfRange(CFStringRef key, CFStringRef option, CFStringRef choice,
                                         cf::Ref<CFArrayRef>& range) const = 0;
    // The driver page size code of an operating-system paper name.
    virtual OSStatus localizePageSizeCode(CFStringRef paperName, cf::Ref<CFStringRef>& pageSize) const = 0;
    // The utility information, or none.
    virtual cf::Ref<CFStringRef> localizeUtilityInfo() const = 0;
    // The data manager's own name of a client keyword.
    virtual cf::Ref<CFStringRef> localizeInternalKeyword(CFStringRef keyword) const = 0;
    // Whether the string holds a placeholder mark ("^").
    virtual bool localizeHoldsPlaceholderMark(CFStringRef string) const = 0;

protected:
    ~CKAVULCLocalizeDataSource() = default;
};
