// CKAVULCGetAllDataRange.cpp - handler of message 3501.
#include "handlers/CKAVULCGetAllDataRange.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetAllDataRange::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetAllDataRange::dataStructureSize() const { return messageStructureSize(kMessage); }
