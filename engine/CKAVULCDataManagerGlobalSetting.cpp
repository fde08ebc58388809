// CKAVULCDataManagerGlobalSetting.cpp - the values kept beside the rule
// driven ones: the model's global settings and the PPD's installable
// options, the previous values, the last "InputSlot" and "Duplex" a client
// handed, the original paper source's values and the preset keyword reset.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCOriginalPaperSource.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using table_value::text;

namespace {

CFArrayRef globalOptions(const CKAVULCGlobalSetting* globalSetting) noexcept {
    return globalSetting ? globalSetting->globalSettingOptions() : nullptr;
}

// The PPD's own installable options (not the merged list's).
CFArrayRef installableOptions(const CKAVULCPPDFileType* ppd) {
    CKAVULCPPDOptionManager* manager = ppd ? ppd->ppdOptionManager() : nullptr;
    return manager ? manager->installableOptions() : nullptr;
}

}  // namespace

// loadGlobalSetting - the file is read only when global options exist.
OSStatus CKAVULCDataManager::loadGlobalSetting() {
    return statusBoundary([&] {
        const CFIndex globalCount = cf::count(globalOptions(mGlobalSettingP.get()));
        if (globalCount == 0 && cf::count(installableOptions(mPPDFileTypeP.get())) == 0) return;
        if (globalCount > 0) {
            cf::Ref<CFStringRef> deviceID;
            if (!mPPDFileTypeP || mPPDFileTypeP->deviceID(&deviceID) != kNoErr || !deviceID) raiseStatus(kParamErr);
            raiseIfError(mGlobalSettingP->loadGlobalSetting(deviceID.get()));
        }
        raiseIfError(resetPresetDataKeywordManager());
        raiseIfError(updatePreviousDataValueManager());
        raiseIfError(applyDataValuesFromGlobalData());
        raiseIfError(runUpdate(nullptr, nullptr));
        raiseIfError(updateUICurrenValueFixedDataRanges());
        raiseIfError(updateOriginalPaperSourceData());
    });
}

// saveGlobalSetting - nothing is written for a model without global options.
OSStatus CKAVULCDataManager::saveGlobalSetting() {
    if (cf::count(globalOptions(mGlobalSettingP.get())) == 0) return kNoErr;
    return mGlobalSettingP->saveGlobalSetting();
}

OSStatus CKAVULCDataManager::applyDataValuesFromGlobalData() {
    return statusBoundary([&] {
        raiseIfError(applyDataValuesFromGlobalSetting());
        raiseIfError(applyDataValuesFromInstallableOption());
    });
}

OSStatus CKAVULCDataManager::applyDataValuesFromGlobalSetting() {
    return statusBoundary([&] {
        for (CFTypeRef item : cf::items(globalOptions(mGlobalSettingP.get()))) {
            auto keyword = cf::as<CFStringRef>(item);
            cf::Ref<CFStringRef> choice;
            raiseIfError(mGlobalSettingP->globalSettingChoiceForOption(keyword, choice));
            raiseIfError(applyStoredChoice(keyword, choice.get()));
        }
    });
}

OSStatus CKAVULCDataManager::applyDataValuesFromInstallableOption() {
    return statusBoundary([&] {
        for (CFTypeRef item : cf::items(installableOptions(mPPDFileTypeP.get()))) {
            auto keyword = cf::as<CFStringRef>(item);
            CKAVULCPPDOption* option = mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(keyword) : nullptr;
            if (!option) continue;
            raiseIfError(applyStoredChoice(keyword, option->defaultChoice()));
        }
    });
}

// applyStoredChoice - the range store itself is not touched: the choice is
// tested on a copy recomputed under the current values.
OSStatus CKAVULCDataManager::applyStoredChoice(CFStringRef keyword, CFStringRef choice) {
    return statusBoundary([&] {
        auto range = cf::make<CKAVULCDataRange>();
        if (!range) raiseStatus(kParamErr);
        raiseIfError(range->setupObjectDataWithDataRange(nsDataRangeForKeyword(keyword)));
        raiseIfError(updateDataRange(*range.get(), keyword));
        raiseIfError(mDataValueManagerP->applyDataValueForKeyword(keyword, choice, range.get()));
    });
}

// updatePreviousDataValueManager - keywords only the previous-value store
// holds keep their old values.
OSStatus CKAVULCDataManager::updatePreviousDataValueManager() {
    return statusBoundary([&] {
        if (!mDataValueManagerP || !mPreviousDataValueManagerP) return;
        for (auto [key, value] : cf::entries(mDataValueManagerP->allDatas())) {
            auto keyword = cf::as<CFStringRef>(key);
            raiseIfError(
                mPreviousDataValueManagerP->setDataValue(mDataValueManagerP->dataValueForKeyword(keyword), keyword));
        }
    });
}

OSStatus CKAVULCDataManager::updatePreviousPPDOptionValue(CFStringRef choice, CFStringRef keyword) {
    if (cf::equal(keyword, text(option_keywords::kInputSlot))) mInputSlotValueP = cf::retain(choice);
    if (cf::equal(keyword, text(option_keywords::kDuplex))) mDuplexValueP = cf::retain(choice);
    return kNoErr;
}

// updateOriginalPaperSourceData - written without links or an update.
OSStatus CKAVULCDataManager::updateOriginalPaperSourceData() {
    return statusBoundary([&] {
        if (!mOriginalPaperSourceP || !mDataValueManagerP) return;
        auto record = mOriginalPaperSourceP->originalPaperSourceInfo(mDataValueManagerP->allDatas());
        for (auto [key, value] : cf::entries(record.get())) {
            raiseIfError(mDataValueManagerP->setDataValue(cf::as<CFStringRef>(value), cf::as<CFStringRef>(key)));
        }
    });
}

OSStatus CKAVULCDataManager::resetPresetDataKeywordManager() {
    return statusBoundary([&] {
        if (!mPresetDataKeywordManagerP) return;
        raiseIfError(mPresetDataKeywordManagerP->removeAllDataKeyword());
        raiseIfError(mPresetDataKeywordManagerP->setDefaultDataKeywords());
    });
}
