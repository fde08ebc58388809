// CKAVULGetRKFPreferences.cpp - handler of message 3204.
#include "handlers/CKAVULGetRKFPreferences.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "resources/CKAVULRKFPreferenceManager.hpp"

// Only a disc publisher's data manager has the preference manager.
OSStatus CKAVULGetRKFPreferences::onOperation() {
    return runOperation([&] {
        CKAVULRKFPreferenceManager* manager = requiredDataManager().rkfPreferenceManager();
        // A model without the manager and a manager that yields no dictionary answer with the same
        // status, so a client can't tell them apart.
        if (!manager) raiseStatus(kParamErr);
        const cf::Ref<CFDictionaryRef> preferences = manager->preferencesInDisctinoaryFormat(system());
        if (!preferences) raiseStatus(kParamErr);
        storeOutput(message<CKAVULGetRKFPreferencesMessage>().preferences, preferences.get());
        // Comes after the store, so a set flag means the dictionary is in the message.
        setOutputFlag();
    });
}

// Gives back the dictionary reference that onOperation stored, so it needs the same structure.
OSStatus CKAVULGetRKFPreferences::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULGetRKFPreferencesMessage>().preferences);
}

std::uint32_t CKAVULGetRKFPreferences::dataStructureSize() const { return messageStructureSize(kMessage); }
