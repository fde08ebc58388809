// CKAVULCDataValueManager.cpp - seeding the value store from the options,
// the global setting and the context, and the two ways values are written.
#include "engine/CKAVULCDataValueManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCPMPrinter.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/CKAVULCSystemInfo.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

namespace {

using table_value::text;

// Keeps the current choice string of each option keyword in one dictionary. setupDataValues seeds
// it from the PPD options, the global setting and the default media, adds the pseudo keywords, and
// binds the global setting and range store as its last step. Later writes take one of two routes:
// setDataValue trusts its caller about the choice and may pass it on to the global setting, while
// applyDataValueForKeyword checks the choice against a range and stays local. Both refuse to add
// keywords, so the seeding fixes the set of keys.
constexpr std::int32_t kConverterClientInfo = 3;

// Whether the keyword takes the default of "QARN_DfltMedi" over any other
// source of its first value.
bool takesDefaultMedia(CFStringRef keyword) {
    return cf::equal(keyword, text(option_keywords::kQARN_Medi)) ||
           cf::equal(keyword, text(option_keywords::kQARN_MdGropID));
}

// The first value of one option: its marked choice, the global choice for a
// global option (none included), the default media for the media keywords,
// else its own default.
cf::Ref<CFStringRef> seedValue(CKAVULCPPDOption* option, CKAVULCPPDOptionManager* optionManager,
                               CKAVULCGlobalSetting* globalSetting, bool isGlobalOption) {
    // The sources are tried in order of rising strength, each overwriting the one before, and the
    // option's own default fills in at the end if nothing is left. isGlobalOption may be true only
    // with a global setting present, since that pointer is used unchecked.
    CFStringRef keyword = option->keyword();
    cf::Ref<CFStringRef> value = cf::retain(option->markedChoice());
    if (isGlobalOption) {
        cf::Ref<CFStringRef> globalChoice;
        raiseIfError(globalSetting->globalSettingChoiceForOption(keyword, globalChoice));
        // The move happens even when the global setting has no choice. The marked choice is then
        // lost on purpose of this step, and the option falls through to its own default instead.
        value = std::move(globalChoice);
    }
    if (takesDefaultMedia(keyword)) {
        if (CKAVULCPPDOption* defaultMedia = optionManager->ppdOptionForKeyword(text(option_keywords::kQARN_DfltMedi))) {
            // This overrides a global choice too. If the default media option has no default
            // choice, value becomes none and the keyword's own default is used below.
            value = cf::retain(defaultMedia->defaultChoice());
        }
    }
    if (!value) value = cf::retain(option->defaultChoice());
    return value;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCDataValueManager)

CKAVULCDataValueManager::CKAVULCDataValueManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCDataValueManager::~CKAVULCDataValueManager() { cleanUpClass(); }

void CKAVULCDataValueManager::initializeClass() noexcept {
    mDataDictionaryP = nullptr;
    mGlobalSettingP = nullptr;
    mDataRangeManagerP = nullptr;
}

void CKAVULCDataValueManager::cleanUpClass() noexcept {
    mDataDictionaryP = nullptr;
    mGlobalSettingP = nullptr;
    mDataRangeManagerP = nullptr;
}

cf::Ref<CKAVULCDataValueManager*> CKAVULCDataValueManager::initWithPPDOptionManager(
    CKAVULCPPDOptionManager* optionManager, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
    CKAVULCGlobalSetting* globalSetting, CKAVULCDataRangeManager* dataRangeManager, CFStringRef printerID) {
    auto store = cf::make<CKAVULCDataValueManager>();
    // The object is returned only when seeding succeeded; otherwise the local reference releases
    // it.
    if (store->setupDataValues(optionManager, systemConditionDataManager, globalSetting, dataRangeManager,
                               printerID) != kNoErr) {
        return nullptr;
    }
    return store;
}

OSStatus CKAVULCDataValueManager::setupDataValues(CKAVULCPPDOptionManager* optionManager,
                                                  const CKAVULCSystemDataConditionManager* systemConditionDataManager,
                                                  CKAVULCGlobalSetting* globalSetting,
                                                  CKAVULCDataRangeManager* dataRangeManager, CFStringRef printerID) {
    return statusBoundary([&] {
        if (!optionManager) raiseStatus(kParamErr);
        // Seeding works on a local dictionary, so the members keep their old content until all
        // steps that can raise are over.
        auto values = cf::mutableDictionary();
        if (!values) raiseStatus(kParamErr);
        cf::Ref<CFArrayRef> osProvided;
        std::int32_t clientInfo = 0;
        if (systemConditionDataManager) {
            osProvided = systemConditionDataManager->osProvidedOptionSystemDataConditionOptions();
            clientInfo = systemConditionDataManager->clientInfo();
        }
        CFStringRef anyValue = text(kAnyValueChoice);
        CFStringRef empty = text("");
        for (const auto& option : optionManager->ppdOptions()) {
            CFStringRef keyword = option ? option->keyword() : nullptr;
            if (!keyword) continue;
            // The test for a global setting comes first and is what lets seedValue and the write
            // below use the pointer without checking it again.
            const bool isGlobalOption = globalSetting && globalSetting->isAvailableGlobalSettingOption(keyword);
            cf::Ref<CFStringRef> value = seedValue(option.get(), optionManager, globalSetting, isGlobalOption);
            // One option without a marked, global or default choice fails the whole setup, because
            // the store may not hold a keyword without a string.
            if (!value) raiseStatus(kParamErr);
            // The seed is written back so that the global setting agrees with the store, also when
            // it had no choice and a default was taken. This must come before the next test: an
            // option provided by the operating system is still written here although it gets no
            // entry in this store.
            if (isGlobalOption) raiseIfError(globalSetting->setGlobalSettingChoice(value.get(), keyword));
            if (cf::containsString(osProvided.get(), keyword)) continue;
            // The any-value choice is swapped for the empty string in this store only; the global
            // setting has already received it unswapped.
            CFDictionarySetValue(values.get(), keyword, cf::equal(value.get(), anyValue) ? empty : value.get());
        }
        // The pseudo keywords go in after the options, so they replace an option's value under the
        // same keyword.
        raiseIfError(setupAdditionalDataValues(values.get(), clientInfo, printerID));
        mDataDictionaryP = std::move(values);
        mGlobalSettingP = cf::retain(globalSetting);
        mDataRangeManagerP = cf::retain(dataRangeManager);
    });
}

OSStatus CKAVULCDataValueManager::setupAdditionalDataValues(CFMutableDictionaryRef dataValues,
                                                            std::int32_t clientInfo, CFStringRef printerID) {
    return statusBoundary([&] {
        if (!dataValues) raiseStatus(kParamErr);
        // This is the answer for the converter, which skips the printer queries below.
        cf::Ref<CFStringRef> sharedClient = cf::retain(text("0"));
        cf::Ref<CFStringRef> languageCode;
        if (clientInfo != kConverterClientInfo) {
            auto printer = cf::make<CKAVULCPMPrinter>();
            // A printer that cannot be opened from its ID fails the whole seeding, unlike a
            // missing language code.
            raiseIfError(printer->createPMPrinterWithPrinterID(printerID));
            raiseIfError(printer->sharedClientInfo(sharedClient));
            // Only the code matters: without one the keyword stays out.
            (void)CKAVULCSystemInfo::systemLanguageCode(languageCode);
        }
        // sharedClientInfo writes into this reference and could leave it empty, so it is checked
        // again before it goes into the dictionary.
        if (!sharedClient) raiseStatus(kParamErr);
        CFDictionarySetValue(dataValues, text(option_keywords::kQARNSharedClient), sharedClient.get());
        CFDictionarySetValue(dataValues, text(option_keywords::kQARNClientInfo),
                             clientInfoDataValueForClientInfo(clientInfo).get());
        if (languageCode) {
            CFDictionarySetValue(dataValues, text(option_keywords::kQARNSystemLanguage), languageCode.get());
        }
    });
}

cf::Ref<CFStringRef> CKAVULCDataValueManager::clientInfoDataValueForClientInfo(std::int32_t clientInfo) {
    switch (clientInfo) {
        case 1: return cf::retain(text("1"));
        case 2: return cf::retain(text("2"));
        case 3: return cf::retain(text("3"));
        default: return cf::retain(text("0"));
    }
}

OSStatus CKAVULCDataValueManager::setDataValue(CFStringRef choice, CFStringRef keyword) {
    // A value is always a string: storing none would leave a keyword whose
    // value readers cannot tell from a keyword that is not stored.
    if (!choice) return kParamErr;
    // This look-up also answers none for a null keyword or a store not yet set up, so it guards
    // the dictionary write that follows.
    if (!dataValueForKeyword(keyword)) return kNoErr;
    // The local value changes first and stays changed even if the global setting then returns an
    // error.
    CFDictionarySetValue(mDataDictionaryP.get(), keyword, choice);
    if (!mGlobalSettingP || !mGlobalSettingP->isAvailableGlobalSettingOption(keyword)) return kNoErr;
    const CKAVULCDataRange* range = mDataRangeManagerP ? mDataRangeManagerP->dataRangeForKeyword(keyword) : nullptr;
    // With fewer than two enabled choices the user has no real selection. The value is then stored
    // here alone, so a choice forced by this queue does not reach the setting shared through
    // mGlobalSettingP.
    if (!range || range->enableRangeCount() < 2) return kNoErr;
    return mGlobalSettingP->setGlobalSettingChoice(choice, keyword);
}

OSStatus CKAVULCDataValueManager::applyDataValueForKeyword(CFStringRef keyword, CFStringRef choice,
                                                           const CKAVULCDataRange* dataRange) {
    // Unlike setDataValue, a missing choice is silently ignored here and not reported.
    if (!choice || !dataValueForKeyword(keyword)) return kNoErr;
    if (!dataRange || !dataRange->isAvailableDataValue(choice)) return kNoErr;
    // Two cases let an available choice through: it can be set now, or the range is empty, in
    // which case insisting on a settable choice would block every update. An available choice that
    // is disabled while others are enabled leaves the old value in place.
    if (dataRange->isCanSetDataValue(choice) || dataRange->isEmptyRange()) {
        CFDictionarySetValue(mDataDictionaryP.get(), keyword, choice);
    }
    return kNoErr;
}

CFStringRef CKAVULCDataValueManager::dataValueForKeyword(CFStringRef keyword) const {
    if (!mDataDictionaryP || !keyword) return nullptr;
    // The string is borrowed; a later write to the same keyword may release it.
    return cf::as<CFStringRef>(CFDictionaryGetValue(mDataDictionaryP.get(), keyword));
}
