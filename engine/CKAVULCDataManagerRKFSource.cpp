// CKAVULCDataManagerRKFSource.cpp - the data manager as the disc-publisher
// preference manager reads it: the PPD's model name and the merged options.
#include "engine/CKAVULCDataManager.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

OSStatus CKAVULCDataManager::rkfModelName(cf::Ref<CFStringRef>& modelName) const {
    // Cleared first, so that without a PPD the caller gets none along with kParamErr, not a name
    // left from an earlier call.
    modelName = nullptr;
    return ppdFileType() ? ppdFileType()->modelName(&modelName) : kParamErr;
}

cf::Ref<CFArrayRef> CKAVULCDataManager::rkfMergedOptionKeywords() const {
    // The retain gives the caller its own hold on the option manager's key array; without a
    // manager the answer is none.
    return ppdOptionManager() ? cf::retain(static_cast<CFArrayRef>(ppdOptionManager()->ppdOptionKeys())) : nullptr;
}

OSStatus CKAVULCDataManager::rkfUpdateDefaultChoice(CFStringRef keyword, CFStringRef choice) {
    CKAVULCPPDOption* option = ppdOptionManager() ? ppdOptionManager()->ppdOptionForKeyword(keyword) : nullptr;
    // A missing option manager and a keyword it does not know both end here as kParamErr.
    return option ? option->updateDefaultChoice(choice) : kParamErr;
}

cf::Ref<CFStringRef> CKAVULCDataManager::rkfChoiceLabel(CFStringRef keyword, CFStringRef choice) const {
    bool isOptionFound = false;
    cf::Ref<CFStringRef> label;
    // The status alone decides: a failed lookup gives none, and isOptionFound is not consulted.
    if (!choice || localizeOptionText(keyword, choice, isOptionFound, label) != kNoErr) return nullptr;
    return label;
}

cf::Ref<CFStringRef> CKAVULCDataManager::rkfCurrentValue(CFStringRef keyword) const {
    return dataValueForKeyword(keyword);
}
