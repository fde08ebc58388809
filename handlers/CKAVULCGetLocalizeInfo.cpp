// CKAVULCGetLocalizeInfo.cpp - handler of message 3600.
#include "handlers/CKAVULCGetLocalizeInfo.hpp"

#include "interface/CKAVULCMessageStructures.hpp"

// The captions come from the localisation manager, which this build's
// data manager does not make yet.
OSStatus CKAVULCGetLocalizeInfo::onOperation() { return onUnbuiltOperation(); }

OSStatus CKAVULCGetLocalizeInfo::onReleaseDataOperation() {
    const auto& fields = message<CKAVULCGetLocalizeInfoMessage>();
    return releaseOutputs(fields.caption, fields.toolHint);
}

std::uint32_t CKAVULCGetLocalizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
