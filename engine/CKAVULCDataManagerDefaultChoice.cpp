// CKAVULCDataManagerDefaultChoice.cpp - the default choice rules: options
// whose default comes from a companion "Dflt" option, the automatic media
// default, the driver preference's ink selector and the paper configuration
// preset.
#include "engine/CKAVULCDataManager.hpp"

#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCDriverPreference.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetKeywordOrderAttribute.hpp"
#include "rules/CKAVULCRuleTypedAccess.hpp"

#include <cstdint>
#include <string>

namespace {

CKAVULCPPDOption* optionOf(CKAVULCPPDOptionManager* options, const char* keyword) {
    return options ? options->ppdOptionForKeyword(cf::string(keyword).get()) : nullptr;
}

// Whether the option exists and its default is the choice.
bool hasDefault(CKAVULCPPDOptionManager* options, const char* keyword, std::string_view choice) {
    CKAVULCPPDOption* option = optionOf(options, keyword);
    CFStringRef value = option ? option->defaultChoice() : nullptr;
    return value && cf::utf8(value) == choice;
}

// The source option's default becomes the target's, when both are there.
void copyDefault(CKAVULCPPDOptionManager* options, const char* source, const char* target) {
    CKAVULCPPDOption* from = optionOf(options, source);
    CKAVULCPPDOption* to = optionOf(options, target);
    CFStringRef choice = from ? from->defaultChoice() : nullptr;
    if (to && choice) to->updateDefaultChoice(choice);
}

constexpr char kOff[] = "0";
constexpr char kOn[] = "1";

}  // namespace

// updateDefaultChoice - the five rules in order; the first failure ends it.
OSStatus CKAVULCDataManager::updateDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager) {
    using Rule = OSStatus (CKAVULCDataManager::*)(CKAVULCPPDOptionManager*);
    static constexpr Rule kRules[] = {
        &CKAVULCDataManager::updateHDDOptionDefaultChoice,    &CKAVULCDataManager::updateMediaDefaultChoice,
        &CKAVULCDataManager::updateAutoCutDefaultChoice,      &CKAVULCDataManager::updateNotificationDefaultChoice,
        &CKAVULCDataManager::updatePauseDefaultChoice,
    };
    for (Rule rule : kRules) {
        OSStatus status = (this->*rule)(ppdOptionManager);
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

// updateMediaDefaultChoice - the default media goes to the media and its
// group; whether the media is chosen automatically by default depends on the
// client, the bidirectional link and the status application.
OSStatus CKAVULCDataManager::updateMediaDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager) {
    using namespace option_keywords;
    return statusBoundary([&] {
        CKAVULCPPDOption* defaultMedia = optionOf(ppdOptionManager, kQARN_DfltMedi);
        CFStringRef media = defaultMedia ? defaultMedia->defaultChoice() : nullptr;
        CKAVULCPPDOption* mediaOption = optionOf(ppdOptionManager, kQARN_Medi);
        if (!media || !mediaOption) return;
        raiseIfError(mediaOption->updateDefaultChoice(media));
        if (CKAVULCPPDOption* group = optionOf(ppdOptionManager, kQARN_MdGropID)) raiseIfError(group->updateDefaultChoice(media));

        CKAVULCPPDOption* automatic = optionOf(ppdOptionManager, kQARN_IsMedAut);
        if (!automatic) return;
        const char* choice = nullptr;
        if (mClientInfo != 1 || hasDefault(ppdOptionManager, kQARN_Bidi_Com, kOff)) {
            choice = kOff;
        } else {
            auto uiType = mMachinePluginTypeP ? mMachinePluginTypeP->valueStringForKeyword(
                                                    cf::string(attribute_names::kQARNUIType).get())
                                              : nullptr;
            if (uiType && cf::utf8(uiType.get()) == attribute_names::kQARNUITypeNewUIJ &&
                (hasDefault(ppdOptionManager, kQARN_PrStAppl, kOff) || hasDefault(ppdOptionManager, kQARN_DrPr, kOn))) {
                choice = kOff;
            }
        }
        if (!choice) {
            // A choice without a leading number reads 0, which is no media number.
            const auto number = CKAVULCLeadingInteger(cf::view(media), CKAVULCLeadingBlanks::whiteSpace, INT64_MIN,
                                                      INT64_MAX);
            choice = number == data_manager::kAutoMediaDefaultMedia ? kOn : kOff;
        }
        raiseIfError(automatic->updateDefaultChoice(cf::string(choice).get()));
    });
}

// updateAutoCutDefaultChoice - "QARN_LbAc" only on models without "QARN_ACut".
OSStatus CKAVULCDataManager::updateAutoCutDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager) {
    using namespace option_keywords;
    return statusBoundary([&] {
        const char* target = optionOf(ppdOptionManager, kQARN_ACut) ? kQARN_ACut : kQARN_LbAc;
        copyDefault(ppdOptionManager, kQARN_DfltACut, target);
    });
}

OSStatus CKAVULCDataManager::updateNotificationDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager) {
    return statusBoundary(
        [&] { copyDefault(ppdOptionManager, option_keywords::kQARN_DfltNtfc, option_keywords::kQARN_LbNt); });
}

OSStatus CKAVULCDataManager::updatePauseDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager) {
    return statusBoundary(
        [&] { copyDefault(ppdOptionManager, option_keywords::kQARN_DfltPaus, option_keywords::kQARN_LbPs); });
}

// updateHDDOptionDefaultChoice - no model takes its storage unit's default
// from another option.
OSStatus CKAVULCDataManager::updateHDDOptionDefaultChoice(CKAVULCPPDOptionManager*) { return kNoErr; }

// updateMediaInkSetNumberDefault - the selector the driver preference names
// is set like a client's choice; nothing of it is reported.
OSStatus CKAVULCDataManager::updateMediaInkSetNumberDefault() {
    (void)statusBoundary([&] {
        if (!mDriverPreferenceP) return;
        cf::Ref<CFStringRef> selector;
        if (mDriverPreferenceP->currentInkSelector(selector) != kNoErr || !selector) return;
        auto keyword = cf::string(option_keywords::kQARN_MeInSeNm);
        auto current = dataValueForKeyword(keyword.get());
        if (current && cf::equal(current.get(), selector.get())) return;
        (void)mServices.update->setDataValue(*this, selector.get(), keyword.get());
    });
    return kNoErr;
}

// updatePaperConfigDefault - the PPD's preset first; the plug-in's only when
// the PPD has none that matches.
OSStatus CKAVULCDataManager::updatePaperConfigDefault() {
    return statusBoundary([&] {
        auto keyword = cf::string(attribute_names::kQARNPaperConfigPreset);
        CKAVULCAttributeDataType* sources[] = {mPPDFileTypeP.get(), mMachinePluginTypeP.get()};
        for (CKAVULCAttributeDataType* source : sources) {
            auto* presets =
                source ? dynamic_cast<CKAVULCPPDPresetAttributeManager*>(source->ppdPresetAttributeManager()) : nullptr;
            bool isFound = false;
            raiseIfError(updatePaperConfigDefault(mPPDOptionManagerP.get(), keyword.get(), presets, isFound));
            if (isFound) return;
        }
    });
}

// updatePaperConfigDefault - the variant of the preset that the current
// values of its keyword order choose sets defaults and values of its
// options; empty choices leave their option alone.
OSStatus CKAVULCDataManager::updatePaperConfigDefault(CKAVULCPPDOptionManager* ppdOptionManager, CFStringRef presetKeyword,
                                                      CKAVULCPPDPresetAttributeManager* presetManager, bool& isFound) {
    isFound = false;
    return statusBoundary([&] {
        if (!presetKeyword) return;
        auto preset = presetVariantForCurrentValues(presetKeyword, presetManager);
        if (!preset) return;
        CFArrayRef keywords = preset->presetKeywords();
        CFArrayRef choices = preset->presetChoices();
        if (cf::count(keywords) != cf::count(choices)) raiseStatus(kParamErr);
        for (CFIndex i = 0; i < cf::count(keywords); ++i) {
            CFStringRef keyword = cf::at<CFStringRef>(keywords, i);
            CFStringRef choice = cf::at<CFStringRef>(choices, i);
            if (!keyword || !choice || CFStringGetLength(choice) == 0) continue;
            if (CKAVULCPPDOption* option = ppdOptionManager ? ppdOptionManager->ppdOptionForKeyword(keyword) : nullptr) {
                raiseIfError(option->updateDefaultChoice(choice));
            }
            raiseIfError(setDataValueToDataManager(choice, keyword));
        }
        isFound = true;
    });
}
