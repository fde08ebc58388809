// CKAVULCGetLocalizeInfo.cpp - handler of message 3600.
#include "handlers/CKAVULCGetLocalizeInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "resources/CKAVULRKFPreferenceManager.hpp"

// The caption takes the keyword as the client gave it (the localisation
// manager converts it itself), the tool hint its internal form.
OSStatus CKAVULCGetLocalizeInfo::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetLocalizeInfoMessage>();
        // The keyword stays unconverted here because the two lookups below need different forms of
        // it.
        CFStringRef keyword = inputString(fields.keyword);
        CFStringRef choice = inputString(fields.choice);
        const cf::Ref<CFDictionaryRef> settings = inputDictionary(fields.settings);
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCLocalizeManager* localizeManager = dataManager.localizeManager();
        if (!localizeManager) raiseStatus(kParamErr);
        cf::Ref<CFStringRef> caption;
        // A failing status ends the message, but a null caption with status 0 does not; that case
        // is settled after both lookups.
        raiseIfError(localizeManager->localizeControlCaptionString(keyword, choice, settings.get(), &caption));
        cf::Ref<CFStringRef> toolHint;
        raiseIfError(
            localizeManager->toolHintCaptionStringForOption(dataManagerKeyword(keyword).get(), choice, &toolHint));
        // A disc publisher's supply stacker caption names the disc type.
        if (dataManager.isKolbrinDriver()) {
            // The preferences are required only for this kind of driver; for others the caption
            // stays as the localisation manager gave it.
            CKAVULRKFPreferenceManager* preferences = dataManager.rkfPreferenceManager();
            if (!preferences) raiseStatus(kParamErr);
            cf::Ref<CFStringRef> proofed;
            raiseIfError(preferences->proofControlCaptionStringForKolbrin(keyword, choice, caption.get(), proofed));
            // The proofed text replaces the caption even if it is null, in which case only a tool
            // hint can still make the message succeed.
            caption = std::move(proofed);
        }
        // One of the two texts is enough. A caption without a tool hint is a valid answer, with
        // the other field stored from a null reference.
        if (!caption && !toolHint) raiseStatus(kParamErr);
        storeOutput(fields.caption, caption.get());
        storeOutput(fields.toolHint, toolHint.get());
        setOutputFlag();
    });
}

// The operation fills two fields, so both are passed on for release; a further output field would
// have to be added here too.
OSStatus CKAVULCGetLocalizeInfo::onReleaseDataOperation() {
    const auto& fields = message<CKAVULCGetLocalizeInfoMessage>();
    return releaseOutputs(fields.caption, fields.toolHint);
}

std::uint32_t CKAVULCGetLocalizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
