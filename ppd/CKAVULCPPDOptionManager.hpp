// CKAVULCPPDOptionManager.hpp - a set of options by keyword: the PPD file's
// own (which also knows the installable options), the machine plug-in's, or
// the setting engine's merge of both. Options are shared, never copied, so a
// change made through one manager is seen through all that hold the option.
#pragma once

#include "ppd/CKAVULCPPDOption.hpp"
#include "rules/CKAVULCPPDOptionOrder.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CKAVULCAttributeDataType;
class CKAVULCPPDAttribute;
class CKAVULCPPDFileType;

// The name of the group whose options are installable options.
inline constexpr char kCKAVULCInstallableOptionsGroupName[] = "InstallableOptions";

class CKAVULCPPDOptionManager : public cf::Object, public CKAVULCPPDOptionOrder {
public:
    using OptionList = std::vector<cf::Ref<CKAVULCPPDOption*>>;
    // Makes one option from an "OpenUI" attribute of a source (the machine
    // plug-in's option class); none when it cannot be made.
    using OptionMaker =
        std::function<cf::Ref<CKAVULCPPDOption*>(CKAVULCPPDAttribute* openUI, CKAVULCAttributeDataType* source)>;

    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDOptionManager();
    ~CKAVULCPPDOptionManager() override;
    static cf::Ref<CKAVULCPPDOptionManager*> init();
    // A PPD file's manager; any other source gives none.
    static cf::Ref<CKAVULCPPDOptionManager*> initWithPPDFileType(CKAVULCAttributeDataType* source);
    // A machine plug-in's manager, its options made by `maker`.
    static cf::Ref<CKAVULCPPDOptionManager*> initWithMachinePluginType(CKAVULCAttributeDataType* source,
                                                                      const OptionMaker& maker);

    // PPDOptionManagerMethod
    OSStatus setupPPDOptionsEmpty();
    OSStatus setupPPDOptionsWithPPDFileType(CKAVULCPPDFileType* ppdFileType);
    OSStatus setupPPDOptionsWithMachinePluginType(CKAVULCAttributeDataType* source, const OptionMaker& maker);
    // Adds each option whose keyword is neither held yet nor excluded.
    OSStatus addPPDOptions(const OptionList& options, CFArrayRef unsupportOptions);
    // Copies the marks of the other manager's options onto the same keywords.
    OSStatus setMarkedChoiceAllOptions(CKAVULCPPDOptionManager* other);

    // AccessorMethod: the lists are made once, on the first request, in the
    // order the keywords were first entered.
    CFArrayRef ppdOptionKeys();
    const OptionList& ppdOptions();
    const OptionList& sortedPPDOptions();
    CKAVULCPPDOption* ppdOptionForKeyword(CFStringRef keyword) const;
    bool orderOfOptionKeyword(CFStringRef keyword, double* order) const override;
    CFArrayRef installableOptions() const { return mInstallableOptionsP.get(); }

private:
    struct Options {
        std::vector<std::u16string> order;  // keywords by first entry
        std::unordered_map<std::u16string, cf::Ref<CKAVULCPPDOption*>> byKeyword;
        void enter(CKAVULCPPDOption* option);
    };

    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    std::optional<Options> mPPDOptionsP;
    cf::Ref<CFMutableArrayRef> mInstallableOptionsP;
    cf::Ref<CFMutableArrayRef> mPPDOptionKeysP;
    std::optional<OptionList> mPPDOptionValuesP;
    std::optional<OptionList> mSortedPPDOptionValuesP;
};
