// CKAVULCDataManagerLocalizeSource.cpp - the data manager as its
// localisation manager reads it: the rule managers of both sources, the
// merged options' texts and a few values of the engine.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerKeywordConverter.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCAttributeDataTypeLocalize.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"

// Answers what the localisation manager asks by forwarding each question to the member that holds
// the data: PPD file type or machine plug-in, merged option manager, value manager or paper
// readings. Nothing is kept between calls. The methods with out arguments clear them before any
// early return, so a failing path does not leave the caller an old text or range. Origin ppd
// selects the PPD file type here, and every other origin selects the machine plug-in.
CKAVULCLocalizeRuleManagers CKAVULCDataManager::localizeRuleManagers(CKAVULCLocalizeOrigin origin) const {
    return origin == CKAVULCLocalizeOrigin::ppd ? localizeRuleManagersOf(ppdFileType())
                                                : localizeRuleManagersOf(machinePluginType());
}

OSStatus CKAVULCDataManager::localizeDeviceID(cf::Ref<CFStringRef>& deviceID) const {
    deviceID = nullptr;
    return ppdFileType() ? ppdFileType()->deviceID(&deviceID) : kParamErr;
}

// Status and flag must be read together. An unknown keyword gives kNoErr with isOptionFound false
// and a null text, while an unknown choice of a known option gives kParamErr with isOptionFound
// true. A missing option manager gives kParamErr with the flag false.
OSStatus CKAVULCDataManager::localizeOptionText(CFStringRef keyword, CFStringRef choice, bool& isOptionFound,
                                                cf::Ref<CFStringRef>& text) const {
    isOptionFound = false;
    text = nullptr;
    if (!ppdOptionManager()) return kParamErr;
    CKAVULCPPDOption* option = ppdOptionManager()->ppdOptionForKeyword(keyword);
    if (!option) return kNoErr;
    isOptionFound = true;
    // A null choice asks for the option's own title, so no choice lookup takes place.
    if (!choice) {
        text = cf::retain(option->humanReadableTitle());
        return kNoErr;
    }
    CKAVULCPPDChoice* found = option->ppdChoiceForChoice(choice);
    if (!found) return kParamErr;
    text = cf::retain(found->humanReadableText());
    return kNoErr;
}

cf::Ref<CFDictionaryRef> CKAVULCDataManager::localizeCurrentValues() const {
    // The dictionary from allDatas() is retained, not copied; without a value manager the answer
    // is null.
    return dataValueManager() ? cf::retain(dataValueManager()->allDatas()) : nullptr;
}

cf::Ref<CFArrayRef> CKAVULCDataManager::localizeAllChoices(CFStringRef keyword) const {
    return allDataRangeForKeyword(keyword);
}

OSStatus CKAVULCDataManager::localizeWhatIfRange(CFStringRef key, CFStringRef option, CFStringRef choice,
                                                 cf::Ref<CFArrayRef>& range) const {
    range = nullptr;
    return dataSpecRangeForKey(key, option, choice, range);
}

OSStatus CKAVULCDataManager::localizePageSizeCode(CFStringRef paperName, cf::Ref<CFStringRef>& pageSize) const {
    pageSize = nullptr;
    return paperReadings().pageSizeFromOSPaperName(*this, paperName, pageSize);
}

cf::Ref<CFStringRef> CKAVULCDataManager::localizeUtilityInfo() const { return utilityInfo(); }

cf::Ref<CFStringRef> CKAVULCDataManager::localizeInternalKeyword(CFStringRef keyword) const {
    return CKAVULCDataManagerKeywordConverter::dataManagerKeyword(keyword);
}

// The context's character-set cache answers the test; a data manager
// without one searches the string itself.
bool CKAVULCDataManager::localizeHoldsPlaceholderMark(CFStringRef string) const {
    const auto mark = cf::string(localize_manager::kPlaceholderMark);
    // Tested before either search, so both of them work on a real string.
    if (!string) return false;
    if (auto* cache = attributeAnalyzeManager())
        return cache->rangeOfCharacter(mark.get(), string).location != kCFNotFound;
    return cf::view(string).find(cf::view(mark.get())) != std::u16string_view::npos;
}
