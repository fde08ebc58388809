// CKAVULCGetDataRange.cpp - handler of message 3500.
#include "handlers/CKAVULCGetDataRange.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDataRange::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDataRange::dataStructureSize() const { return messageStructureSize(kMessage); }
