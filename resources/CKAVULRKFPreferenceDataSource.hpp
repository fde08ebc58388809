// CKAVULRKFPreferenceDataSource.hpp - what the disc-publisher preference
// manager needs of its data manager: PPD attribute values, the model name,
// the merged options' keywords, defaults and choice labels, and current
// values. The resources layer lies below the PPD and engine layers, so it
// speaks in keywords and strings; the data manager implements it.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULRKFPreferenceDataSource {
public:
    // The PPD's value string of the attribute; none when it is absent.
    virtual cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) const = 0;
    // The PPD's model name; the status of reading it.
    virtual OSStatus rkfModelName(cf::Ref<CFStringRef>& modelName) const = 0;
    // The merged options' keywords; none without a merged option list.
    virtual cf::Ref<CFArrayRef> rkfMergedOptionKeywords() const = 0;
    // Makes the choice the merged option's default.
    virtual OSStatus rkfUpdateDefaultChoice(CFStringRef keyword, CFStringRef choice) = 0;
    // The label of a merged option's choice; none when either is missing.
    virtual cf::Ref<CFStringRef> rkfChoiceLabel(CFStringRef keyword, CFStringRef choice) const = 0;
    // The option's current value, or none.
    virtual cf::Ref<CFStringRef> rkfCurrentValue(CFStringRef keyword) const = 0;

protected:
    ~CKAVULRKFPreferenceDataSource() = default;
};
