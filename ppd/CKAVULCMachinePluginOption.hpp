// CKAVULCMachinePluginOption.hpp - an option that the machine plug-in file
// defines in PPD style: its "OpenUI" line, "Default<keyword>", an
// "OrderDependency" line, a translated title and one line per choice named
// after the keyword. It has no libcups record and answers the common option
// interface from what it read when it was made.
#pragma once

#include "ppd/CKAVULCPPDOption.hpp"

class CKAVULCAttributeDataType;
class CKAVULCPPDAttribute;

class CKAVULCMachinePluginOption : public CKAVULCPPDOption {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod: none when the "OpenUI" spec is empty or the
    // source has no default for the keyword.
    static cf::Ref<CKAVULCMachinePluginOption*> initWithOptionNameAttribute(
        CKAVULCPPDAttribute* optionNameAttribute, CKAVULCAttributeDataType* attributeDataType);
    ~CKAVULCMachinePluginOption() override;

    // MachinePluginOptionMethod, each with the source the option reads.
    OSStatus setupOrder(CKAVULCAttributeDataType* attributeDataType);
    OSStatus updateHumanReadableText(CKAVULCAttributeDataType* attributeDataType);
    OSStatus setupDefaultChoice(CKAVULCAttributeDataType* attributeDataType);
    OSStatus setupMachinePluginChoices(CKAVULCAttributeDataType* attributeDataType);

    // AccessorMethod: the stored values, with no fallback or lookup.
    CFStringRef keyword() override;
    CFStringRef defaultChoice() override;
    CFStringRef humanReadableTitle() override;
    double order() const override;
    std::int32_t choicesCount() const override;

private:
    CKAVULCMachinePluginOption();
    void initializeClass() noexcept;

    double mOrder = 0;
};
