// CKAVULCGetOSPaperNameInfo.cpp - handler of message 3806.
#include "handlers/CKAVULCGetOSPaperNameInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

// Hands the client one of the paper size manager's three name dictionaries, picked by the map kind
// in the message. A missing paper manager, an unknown kind or an absent table raises -50 before
// anything is stored, so the output flag is set only with a map in place. The client's later
// release request gives up that stored map.
OSStatus CKAVULCGetOSPaperNameInfo::onOperation() {
    return runOperation([&] {
        CKAVULCPaperSizeDataManager* paper = requiredDataManager().paperSizeDataManager();
        if (!paper) raiseStatus(kParamErr);
        auto& m = message<CKAVULCGetOSPaperNameInfoMessage>();
        CFDictionaryRef map = nullptr;
        switch (m.mapKind) {
            case kOSToDriverPaperName: map = paper->osPaperNameInfo(); break;
            case kDriverToOSPaperName: map = paper->reverseOSPaperNameInfo(); break;
            case kOSPaperNameToSizeID: map = paper->osPaperNameInfoToQARNSizeID(); break;
            default: raiseStatus(kParamErr);
        }
        if (!map) raiseStatus(kParamErr);
        storeOutput(m.map, map);
        setOutputFlag();
    });
}

OSStatus CKAVULCGetOSPaperNameInfo::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetOSPaperNameInfoMessage>().map);
}

std::uint32_t CKAVULCGetOSPaperNameInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
