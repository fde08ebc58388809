// CKAVULCGetAvailableOptions.cpp - handler of messages 3100 and 3101.
#include "handlers/CKAVULCGetAvailableOptions.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetAvailableOptions::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetAvailableOptions::dataStructureSize() const { return messageStructureSize(kMessage); }
