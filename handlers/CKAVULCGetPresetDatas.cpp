// CKAVULCGetPresetDatas.cpp - handler of message 4001.
#include "handlers/CKAVULCGetPresetDatas.hpp"

#include "engine/CKAVULCDataManager.hpp"

// Fetches the values of a named preset under the client's condition and returns them as a
// dictionary in the message. The preset name is mandatory, and the release operation gives back
// the stored dictionary.
OSStatus CKAVULCGetPresetDatas::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPresetDatasMessage>();
        const CKAVULCDataManager& dataManager = requiredDataManager();
        CFStringRef presetKeyword = inputString(fields.presetKeyword);
        if (!presetKeyword) raiseStatus(kParamErr);
        const cf::Ref<CFDictionaryRef> condition = inputDictionary(fields.condition);
        cf::Ref<CFDictionaryRef> preset;
        raiseIfError(dataManager.presetDataValues(presetKeyword, condition.get(), preset));
        // The lookup can report success without a dictionary; that is an error here, so the flag
        // is set only after a dictionary is stored.
        if (!preset) raiseStatus(kParamErr);
        storeOutput(fields.preset, preset.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetPresetDatas::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPresetDatasMessage>().preset);
}

std::uint32_t CKAVULCGetPresetDatas::dataStructureSize() const { return messageStructureSize(kMessage); }
