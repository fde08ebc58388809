// CKAVULCGetPrinterStatusDataInfo.cpp - handler of message 6001.
#include "handlers/CKAVULCGetPrinterStatusDataInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"

OSStatus CKAVULCGetPrinterStatusDataInfo::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCGetPrinterStatusDataInfoMessage& m = message<CKAVULCGetPrinterStatusDataInfoMessage>();
        // The parameter goes on as it is; the store reads it by kind.
        cf::Ref<CFDictionaryRef> answer;
        raiseIfError(dataManager.printerStatusDataInfoForMassage(static_cast<std::uint64_t>(m.question),
                                                                 m.infoParam, answer));
        // Without a stored status the field keeps what the client put there.
        if (answer) storeOutput(m.infoData, answer.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetPrinterStatusDataInfo::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetPrinterStatusDataInfoMessage>().infoData);
}

std::uint32_t CKAVULCGetPrinterStatusDataInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
