// CKAVULCValueConditionInfo.hpp - a parsed rule line: the condition option
// keywords, their choices (empty: any value) and the line's result.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>

class CKAVULCValueConditionInfo : public cf::Object {
public:
    static CFTypeID typeID();

    // Note the order: choices before keywords, as the condition test takes them.
    static cf::Ref<CKAVULCValueConditionInfo*> initWithConditionChoices(CFArrayRef conditionChoices,
                                                                      CFArrayRef conditionOptions,
                                                                      CFStringRef choice);

    CKAVULCValueConditionInfo();
    ~CKAVULCValueConditionInfo() override;

    CFArrayRef conditionOptions() const { return mConditionOptionsP.get(); }
    CFArrayRef conditionChoices() const { return mConditionChoicesP.get(); }
    CFStringRef choice() const { return mChoiceP.get(); }

protected:
    explicit CKAVULCValueConditionInfo(CFTypeID kindTypeID);
    void setConditions(CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFStringRef choice);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFArrayRef> mConditionOptionsP;
    cf::Ref<CFArrayRef> mConditionChoicesP;
    cf::Ref<CFStringRef> mChoiceP;
};
