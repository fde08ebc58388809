// CKAVULCGetLocalizeString.cpp - handler of message 3601.
#include "handlers/CKAVULCGetLocalizeString.hpp"

#include "interface/CKAVULCMessageStructures.hpp"

// The captions come from the localisation manager, which this build's
// data manager does not make yet.
OSStatus CKAVULCGetLocalizeString::onOperation() { return onUnbuiltOperation(); }

OSStatus CKAVULCGetLocalizeString::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetLocalizeStringMessage>().captions);
}

std::uint32_t CKAVULCGetLocalizeString::dataStructureSize() const { return messageStructureSize(kMessage); }
