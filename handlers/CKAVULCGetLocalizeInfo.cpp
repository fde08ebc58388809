// CKAVULCGetLocalizeInfo.cpp - handler of message 3600.
#include "handlers/CKAVULCGetLocalizeInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetLocalizeInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetLocalizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
