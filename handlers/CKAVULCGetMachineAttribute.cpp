// CKAVULCGetMachineAttribute.cpp - handler of message 3000.
#include "handlers/CKAVULCGetMachineAttribute.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetMachineAttribute::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetMachineAttribute::dataStructureSize() const { return messageStructureSize(kMessage); }
