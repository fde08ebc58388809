// CKAVULCGetAvailableOptions.hpp - handler of messages 3100 and 3101: one of
// fourteen lists of option keywords, named by the client's list kind.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCAttributeDataType;
class CKAVULCDataManagerCommonInfo;

// The machine plug-in attributes of the list kinds that keep their
// attribute's order.
namespace available_options {
constexpr char kSettingsSummaryAttribute[] = "QARNSummaryInfo";
constexpr char kPrinterPreviewImageAttribute[] = "QARNPrinterPreviewImageInfo";
constexpr char kLayoutSummaryAttribute[] = "QARNLayoutSummaryInfo";
constexpr char kExtensionSummaryAttribute[] = "QARNExtensionSummaryInfo";
// The last list kind; every larger value, as an unsigned 64-bit number, is refused.
constexpr std::uint64_t kLastListKind = 13;
}  // namespace available_options

class CKAVULCGetAvailableOptions : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetAvailableOptionsMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // GetAvailableOptionsMethod: each stores its keywords, internal form,
    // at the result and answers a status. The stored list may be one another
    // object owns; it is only read.
    OSStatus allDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus PPDOptionKeyss(cf::Ref<CFArrayRef>& options);
    OSStatus mediaSpecRabgeSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus pageSizeSpecRabgeSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus supportDataOptions(const char* attributeName, cf::Ref<CFArrayRef>& options);
    OSStatus settingsSummarySupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus layoutSummarySupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus extensionSummarySupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus globalSettingSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus dynamicLocalizeSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus definiteSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus directDataRangeSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus installableOptionsSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus doubleValueRangeSupportDataOptions(cf::Ref<CFArrayRef>& options);
    OSStatus printerPreviewImageSupportOptions(cf::Ref<CFArrayRef>& options);

private:
    // The list of one kind; -50 for a kind past the last.
    OSStatus optionsOfKind(std::uint64_t kind, cf::Ref<CFArrayRef>& options);
    using CommonInfoList = CFArrayRef (CKAVULCDataManagerCommonInfo::*)() const noexcept;
    // The keywords of one common-information list that hold a value, in the
    // list's order; with the connective specifications, also the option of
    // each whose main and connective keywords both hold one.
    OSStatus commonInfoOptionsHoldingValue(CommonInfoList list, bool withConnective, cf::Ref<CFArrayRef>& options);
    enum class AttributeKind { dynamicLocalize, extendItemWithDisplayText, conditionValue };
    // Appends the keyword of each attribute of the kind's manager of the
    // source, in load order, that the list does not hold yet.
    static void appendAttributeKeywords(CFMutableArrayRef list, const CKAVULCAttributeDataType* source,
                                        AttributeKind kind);
};
