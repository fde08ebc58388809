// CKAVULCPPDOption.hpp - one PPD option over its libcups record: keyword,
// title (translated when the PPD file has a language), default choice, order
// and its choices by position and by name. It is also the common interface
// through which the option manager and the setting engine use the machine
// plug-in's options, which override the virtual accessors.
#pragma once

#include "ppd/CKAVULCPPDChoice.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cups/ppd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CKAVULCPPDFileType;

class CKAVULCPPDOption : public cf::Object {
public:
    using ChoiceList = std::vector<cf::Ref<CKAVULCPPDChoice*>>;

    static CFTypeID typeID();

    // InitializeCleanupMethod: none when a choice cannot be made.
    static cf::Ref<CKAVULCPPDOption*> initWithPPDOptionType(ppd_option_t* option, CKAVULCPPDFileType* ppdFileType);
    ~CKAVULCPPDOption() override;

    // PPDOptionMethod
    OSStatus setupPPDChoices(CKAVULCPPDFileType* ppdFileType);
    OSStatus updateHumanReadableText();
    OSStatus updateDefaultChoice(CFStringRef choice);
    OSStatus addPPDChoice(CKAVULCPPDChoice* choice);
    OSStatus removePPDChoice(CKAVULCPPDChoice* choice);
    // Removes every choice the test holds for, in one pass.
    OSStatus removePPDChoices(const std::function<bool(CKAVULCPPDChoice*)>& isRemoved);
    // Copies the other option's marks by choice name; names it lacks clear.
    OSStatus setMarkedChoice(CKAVULCPPDOption* other);

    // AccessorMethod; the plug-in subclass overrides the virtual ones.
    virtual CFStringRef keyword();
    virtual CFStringRef defaultChoice();
    virtual CFStringRef humanReadableTitle();
    virtual double order() const;
    virtual std::int32_t choicesCount() const;
    CFStringRef markedChoice();
    CKAVULCPPDChoice* ppdChoiceForChoice(CFStringRef choice) const;
    const ChoiceList& choices() const { return mPPDChoicesP; }

    ppd_option_t* ppdOptionType() const { return mPPDOptionTypeP; }
    CKAVULCPPDFileType* ppdFileType() const { return mPPDFileTypeP; }

protected:
    // For subclasses: an option of the given kind without a record.
    explicit CKAVULCPPDOption(CFTypeID kindTypeID);

    // Enters a choice in the name index (a later equal name replaces).
    void indexChoice(CKAVULCPPDChoice* choice);

    ppd_option_t* mPPDOptionTypeP = nullptr;
    ChoiceList mPPDChoicesP;
    std::unordered_map<std::u16string, cf::Ref<CKAVULCPPDChoice*>> mPPDChoiceInfoP;
    cf::Ref<CFStringRef> mKeywordP;
    cf::Ref<CFStringRef> mDefaultChoiceP;
    cf::Ref<CFStringRef> mHumanReadableTitleP;
    CKAVULCPPDFileType* mPPDFileTypeP = nullptr;  // not owned

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
};

// SortItemsByOrder: -1, 1 or 0 by the two options' order values (0 also when
// either is not a number); the context is ignored.
int SortItemsByOrder(CKAVULCPPDOption* first, CKAVULCPPDOption* second, void* context);
