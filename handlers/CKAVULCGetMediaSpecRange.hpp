// CKAVULCGetMediaSpecRange.hpp - handler of message 3502: the choices of a
// keyword allowed with a given media choice, by the first route that applies
// (the keyword's condition values, a connective media specification, the
// engine's what-if range), cut down to what the current ink set allows.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCDataManager;
class CKAVULCPPDAttributeManager;
class CKAVULCPPDConditionValueAttribute;

class CKAVULCGetMediaSpecRange : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetMediaSpecRangeMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Each answers a status and delivers its list through the last argument;
    // keywords are internal. -50 without a data manager.
    OSStatus mediaSpecRangeForKey(CFStringRef key, CFStringRef mediaChoice, cf::Ref<CFArrayRef>& mediaSpecRange);
    OSStatus conditionValueMediaSpecRangeForKey(CFStringRef key, CFStringRef mediaChoice,
                                                cf::Ref<CFArrayRef>& mediaSpecRange);
    OSStatus conditionValueMediaSpecRangeForConditionValueAttributeManager(
        CKAVULCPPDAttributeManager* manager, CKAVULCPPDConditionValueAttribute* attribute, CFStringRef mediaChoice,
        cf::Ref<CFArrayRef>& mediaSpecRange);
    OSStatus connectiveValueMediaSpecRangeForKey(CFStringRef key, CFStringRef mediaChoice,
                                                 cf::Ref<CFArrayRef>& mediaSpecRange);
    OSStatus connectiveMediasForConnectiveKey(CFStringRef connectiveKey, CFStringRef mediaChoice,
                                              cf::Ref<CFArrayRef>& connectiveMedias);
    OSStatus connectiveMediasForConditionValueAttributeManager(CKAVULCPPDAttributeManager* manager,
                                                               CKAVULCPPDConditionValueAttribute* attribute,
                                                               CFStringRef mediaChoice,
                                                               cf::Ref<CFArrayRef>& connectiveMedias);
    OSStatus inkSetSpecRangeForKey(CFStringRef key, CFStringRef inkSetChoice, cf::Ref<CFArrayRef>& inkSetSpecRange);
    // The items of range1 that range2 holds, in range1's order, its
    // duplicates kept.
    static OSStatus margeRangesWithRange1(CFArrayRef range1, CFArrayRef range2, cf::Ref<CFArrayRef>& margedRange);

private:
    // The keyword's condition-value attribute, the PPD's before the machine
    // plug-in's, with the manager that gave it; -50 when neither has one.
    OSStatus conditionValueAttributeForKey(CKAVULCDataManager& owner, CFStringRef key,
                                           CKAVULCPPDAttributeManager*& manager,
                                           CKAVULCPPDConditionValueAttribute*& attribute);
};
