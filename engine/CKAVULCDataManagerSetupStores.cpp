// CKAVULCDataManagerSetupStores.cpp - the range store and the two value
// stores, the preset keyword set, the measurement unit option, and storing
// one value without linked values.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"

#include <cstdint>
#include <string>

// inkSetNumberValue - the ink set number as the range set-up takes it.
std::int32_t CKAVULCDataManager::inkSetNumberValue() const {
    // The range is tested before the cast: 3000000000 is above INT32_MAX and gives 0, not a
    // wrapped negative number. A value that is no integer gives 0 as well, so callers cannot tell
    // it from a real 0.
    const auto value = table_value::integerValue(inkSetNumber().get());
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<std::int32_t>(*value) : 0;
}

OSStatus CKAVULCDataManager::setupDataRangeManager() {
    return statusBoundary([&] {
        // Without a plug-in, or with a manager of another type, constraints is null and the ranges
        // are set up without forced constraints. That is no error.
        auto* constraints = mMachinePluginTypeP ? dynamic_cast<CKAVULCPPDMultiUIConstraintAttributeManager*>(
                                                      mMachinePluginTypeP->ppdMultiUIConstraintAttributeManager())
                                                : nullptr;
        auto ranges = cf::make<CKAVULCDataRangeManager>();
        // Takes the merged options and the system data conditions, so setupPPDOptionManager and
        // setupSystemDataConditionManager come before this step.
        raiseIfError(ranges->setupDataRanges(mPPDOptionManagerP.get(), mSystemDataConditionManagerP.get(),
                                             inkSetNumberValue(),
                                             constraints ? constraints->forceConstraintInfos() : nullptr));
        mDataRangeManagerP = std::move(ranges);
    });
}

OSStatus CKAVULCDataManager::setupDataValueManager(CKAVULCDataManagerSystemFace* system) {
    return statusBoundary([&] {
        if (!system) raiseStatus(kParamErr);
        auto values = cf::make<CKAVULCDataValueManager>();
        // The ranges are bound here, so setupDataRangeManager has to run first, and a range store
        // made later is not the one these values were given. A null global setting is normal:
        // setupGlobalSetting makes none unless mClientInfo is 1 or 2.
        raiseIfError(values->setupDataValues(mPPDOptionManagerP.get(), mSystemDataConditionManagerP.get(),
                                             mGlobalSettingP.get(), mDataRangeManagerP.get(), system->printerID()));
        mDataValueManagerP = std::move(values);
    });
}

// setupPreviousDataValueManager - the same seeding, bound to neither the
// global setting nor the ranges.
OSStatus CKAVULCDataManager::setupPreviousDataValueManager(CKAVULCDataManagerSystemFace* system) {
    return statusBoundary([&] {
        if (!system) raiseStatus(kParamErr);
        // A store of its own, so that setting a current value does not change the previous one.
        auto values = cf::make<CKAVULCDataValueManager>();
        raiseIfError(values->setupDataValues(mPPDOptionManagerP.get(), mSystemDataConditionManagerP.get(), nullptr,
                                             nullptr, system->printerID()));
        mPreviousDataValueManagerP = std::move(values);
    });
}

OSStatus CKAVULCDataManager::setupPresetDataKeywordManager() {
    return statusBoundary([&] {
        auto keywords = cf::make<CKAVULCDataKeywordManager>();
        // The set is emptied before the defaults go in. Without system data conditions
        // presetOptions stays null and is still passed on.
        raiseIfError(keywords->setupDataKeywordsEmpty());
        cf::Ref<CFArrayRef> presetOptions;
        if (mSystemDataConditionManagerP) presetOptions = mSystemDataConditionManagerP->systemDataConditionPresetDataOptions();
        raiseIfError(keywords->setupDefaultDataKeywords(presetOptions.get()));
        mPresetDataKeywordManagerP = std::move(keywords);
    });
}

// setupSystemMesurementUnit - the locale's unit becomes the unit option's
// default; whether the value is taken is the setter's decision.
OSStatus CKAVULCDataManager::setupSystemMesurementUnit() {
    return statusBoundary([&] {
        CKAVULCPPDOption* option =
            mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(cf::string(option_keywords::kQARN_OSMsmUnt).get())
                               : nullptr;
        // A model without the unit option is a success with nothing to do.
        if (!option) return kNoErr;
        // Only an exact match selects centimeters; other text falls to the inches choice.
        bool centimeters = cf::utf8(mMeasurementUnitP.get()) == data_manager::kCentimeters;
        auto choice = cf::string(centimeters ? data_manager::kMeasurementUnitCentimetersChoice
                                             : data_manager::kMeasurementUnitInchesChoice);
        (void)mServices.update->setDataValue(*this, choice.get(), option->keyword());
        // Runs even when the setter refused the choice, and its status alone is the result of the
        // step.
        return option->updateDefaultChoice(choice.get());
    });
}

// setDataValueToDataManager - the current-value store's own rules decide
// what is kept; no linked values, no update.
OSStatus CKAVULCDataManager::setDataValueToDataManager(CFStringRef choice, CFStringRef keyword) {
    // Fails until setupDataValueManager has stored a current-value store.
    if (!mDataValueManagerP) return kParamErr;
    // Goes straight to the store and not through mServices.update, so ranges and dependent values
    // stay as they were until an update is run.
    return statusBoundary([&] { return mDataValueManagerP->setDataValue(choice, keyword); });
}
