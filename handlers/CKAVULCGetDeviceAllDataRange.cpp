// CKAVULCGetDeviceAllDataRange.cpp - handler of message 3503.
#include "handlers/CKAVULCGetDeviceAllDataRange.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDeviceAllDataRange::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDeviceAllDataRange::dataStructureSize() const { return messageStructureSize(kMessage); }
