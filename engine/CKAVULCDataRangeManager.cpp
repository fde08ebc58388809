// CKAVULCDataRangeManager.cpp - building the range of every option.
#include "engine/CKAVULCDataRangeManager.hpp"

#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

// Builds one CKAVULCDataRange per PPD option and keeps them in a dictionary keyed by option
// keyword. Creation goes through initWithPPDOptionManager, which hands out a store only after
// setupDataRanges has succeeded. The system condition manager has to be filtered for the queue
// beforehand, because its list of options provided by the operating system decides which keywords
// are left out. Look-ups then read the finished dictionary.
CF_DEFINE_TYPE_ID(CKAVULCDataRangeManager)

CKAVULCDataRangeManager::CKAVULCDataRangeManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCDataRangeManager::~CKAVULCDataRangeManager() { cleanUpClass(); }

void CKAVULCDataRangeManager::initializeClass() noexcept { mDataRangeDictionaryP = nullptr; }

void CKAVULCDataRangeManager::cleanUpClass() noexcept { mDataRangeDictionaryP = nullptr; }

cf::Ref<CKAVULCDataRangeManager*> CKAVULCDataRangeManager::initWithPPDOptionManager(
    CKAVULCPPDOptionManager* optionManager, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
    std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos) {
    auto store = cf::make<CKAVULCDataRangeManager>();
    // On a failure the local reference drops the new object, so a caller gets either a complete
    // store or none.
    if (store->setupDataRanges(optionManager, systemConditionDataManager, inkSetNumber, forceConstraintInfos) !=
        kNoErr) {
        return nullptr;
    }
    return store;
}

OSStatus CKAVULCDataRangeManager::setupDataRanges(CKAVULCPPDOptionManager* optionManager,
                                                  const CKAVULCSystemDataConditionManager* systemConditionDataManager,
                                                  std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos) {
    return statusBoundary([&] {
        if (!optionManager) raiseStatus(kParamErr);
        // The ranges gather in a local dictionary, so raising halfway through the loop leaves the
        // member untouched.
        auto ranges = cf::mutableDictionary();
        if (!ranges) raiseStatus(kParamErr);
        cf::Ref<CFArrayRef> osProvided;
        if (systemConditionDataManager) {
            osProvided = systemConditionDataManager->osProvidedOptionSystemDataConditionOptions();
        }
        // One set for every range: a scan of the list per choice would grow
        // with options times constraints.
        const CKAVULCForceConstraintSet forceConstraints = CKAVULCDataRange::forceConstraintSet(forceConstraintInfos);
        for (const auto& option : optionManager->ppdOptions()) {
            CFStringRef keyword = option ? option->keyword() : nullptr;
            // A missing option or one without a keyword is passed over, not treated as an error;
            // only a range that cannot be built ends the setup.
            if (!keyword || cf::containsString(osProvided.get(), keyword)) continue;
            auto range = CKAVULCDataRange::initWithPPDOption(option.get(), systemConditionDataManager, inkSetNumber,
                                                             forceConstraints);
            if (!range) raiseStatus(kParamErr);
            // Should two options share a keyword, the later range replaces the earlier one.
            CFDictionarySetValue(ranges.get(), keyword, range.cf());
        }
        mDataRangeDictionaryP = std::move(ranges);
    });
}

CKAVULCDataRange* CKAVULCDataRangeManager::dataRangeForKeyword(CFStringRef keyword) const {
    if (!mDataRangeDictionaryP || !keyword) return nullptr;
    // The pointer is borrowed from the dictionary. Retain it if it must outlive the store or
    // another setupDataRanges call.
    return cf::as<CKAVULCDataRange*>(CFDictionaryGetValue(mDataRangeDictionaryP.get(), keyword));
}
