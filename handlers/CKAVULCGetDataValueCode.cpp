// CKAVULCGetDataValueCode.cpp - handler of message 5000.
#include "handlers/CKAVULCGetDataValueCode.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

// The keyword is the PPD's own and is used as given.
OSStatus CKAVULCGetDataValueCode::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCGetDataValueCodeMessage& m = message<CKAVULCGetDataValueCodeMessage>();
        // Both inputs may come back null; the lookups below test for that instead of failing here.
        CFStringRef keyword = inputString(m.keyword);
        CFStringRef choice = inputString(m.value);
        const CKAVULCPPDOptionManager* options = dataManager.ppdOptionManager();
        // Each step runs only if the one before it gave something, so a missing keyword, option
        // manager, option or choice ends as a null code and meets the single check below.
        const CKAVULCPPDOption* option = options && keyword ? options->ppdOptionForKeyword(keyword) : nullptr;
        CKAVULCPPDChoice* ppdChoice = option && choice ? option->ppdChoiceForChoice(choice) : nullptr;
        CFStringRef code = ppdChoice ? ppdChoice->code() : nullptr;
        // A choice that exists but has no code fails in the same way as an unknown choice.
        if (!code) raiseStatus(kParamErr);
        storeOutput(m.code, code);
        setOutputFlag();
    });
}

OSStatus CKAVULCGetDataValueCode::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetDataValueCodeMessage>().code);
}

std::uint32_t CKAVULCGetDataValueCode::dataStructureSize() const { return messageStructureSize(kMessage); }
