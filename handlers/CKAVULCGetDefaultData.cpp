// CKAVULCGetDefaultData.cpp - handler of message 3301.
#include "handlers/CKAVULCGetDefaultData.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"

// The global setting's value first, then the option's default.
OSStatus CKAVULCGetDefaultData::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCGetDefaultDataMessage& m = message<CKAVULCGetDefaultDataMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(m.keyword);
        const CKAVULCGlobalSetting* globalSetting = dataManager.globalSetting();
        // cf::get hands out the dictionary's own reference, so it is retained before the Ref takes
        // it over. Without a global setting the lookup gets a null dictionary and the option's
        // default decides.
        cf::Ref<CFTypeRef> value =
            cf::retain(cf::get<CFTypeRef>(globalSetting ? globalSetting->globalSettingData() : nullptr, keyword.get()));
        // This is reached only if the global setting has no entry for the keyword; an entry there
        // hides the option's default completely.
        if (!value) value = dataManager.defaultValueForKeyword(keyword.get());
        // Neither source knows the keyword.
        if (!value) raiseStatus(kParamErr);
        storeOutput(m.value, value.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetDefaultData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetDefaultDataMessage>().value);
}

std::uint32_t CKAVULCGetDefaultData::dataStructureSize() const { return messageStructureSize(kMessage); }
