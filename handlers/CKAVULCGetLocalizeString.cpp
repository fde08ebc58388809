// CKAVULCGetLocalizeString.cpp - handler of message 3601.
#include "handlers/CKAVULCGetLocalizeString.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"

// Each choice's own text, without dynamic captions; a choice without one
// fails the message.
OSStatus CKAVULCGetLocalizeString::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetLocalizeStringMessage>();
        // The result maps each choice to its caption and stays local until it is complete, so a
        // failure halfway releases it and the client gets no partial list.
        auto captions = cf::mutableDictionary();
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCPPDOptionManager* options = dataManager.ppdOptionManager();
        CKAVULCLocalizeManager* localizeManager = dataManager.localizeManager();
        if (!options || !localizeManager) raiseStatus(kParamErr);
        // The same internal keyword serves the option lookup and each caption lookup below.
        const cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        CKAVULCPPDOption* option = options->ppdOptionForKeyword(keyword.get());
        if (!option) raiseStatus(kParamErr);
        // One bad entry fails the whole message, be it a null entry, a choice without a name or a
        // caption that cannot be found. An option with no choices skips the loop and answers an
        // empty dictionary.
        for (const cf::Ref<CKAVULCPPDChoice*>& entry : option->choices()) {
            CFStringRef choice = entry ? entry->choice() : nullptr;
            if (!choice) raiseStatus(kParamErr);
            cf::Ref<CFStringRef> caption;
            raiseIfError(localizeManager->controlCaptionStringForOption(keyword.get(), choice, &caption));
            if (!caption) raiseStatus(kParamErr);
            // The dictionary retains key and value, so the caption may go out of scope. If two
            // entries had the same choice name, the later caption would replace the earlier one.
            CFDictionarySetValue(captions.get(), choice, caption.get());
        }
        storeOutput(fields.captions, captions.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetLocalizeString::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetLocalizeStringMessage>().captions);
}

std::uint32_t CKAVULCGetLocalizeString::dataStructureSize() const { return messageStructureSize(kMessage); }
