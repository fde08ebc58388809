// CKAVULCGetPresetKeywordOptions.cpp - handler of message 4000.
#include "handlers/CKAVULCGetPresetKeywordOptions.hpp"

#include "engine/CKAVULCDataManager.hpp"

// The preset name is a rule name, not an option keyword: it is used as
// given, and the keywords go out in internal form, as a client builds the
// condition of 4001 from them.
OSStatus CKAVULCGetPresetKeywordOptions::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPresetKeywordOptionsMessage>();
        const CKAVULCDataManager& dataManager = requiredDataManager();
        CFStringRef presetKeyword = inputString(fields.presetKeyword);
        if (!presetKeyword) raiseStatus(kParamErr);
        cf::Ref<CFArrayRef> keywords;
        raiseIfError(dataManager.presetKeywordOrderKeywords(presetKeyword, keywords));
        if (!keywords) raiseStatus(kParamErr);
        storeOutput(fields.keywords, keywords.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetPresetKeywordOptions::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPresetKeywordOptionsMessage>().keywords);
}

std::uint32_t CKAVULCGetPresetKeywordOptions::dataStructureSize() const { return messageStructureSize(kMessage); }
