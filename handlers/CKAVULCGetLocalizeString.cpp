// CKAVULCGetLocalizeString.cpp - handler of message 3601.
#include "handlers/CKAVULCGetLocalizeString.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetLocalizeString::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetLocalizeString::dataStructureSize() const { return messageStructureSize(kMessage); }
