// CKAVULCGetDefaultData.cpp - handler of message 3301.
#include "handlers/CKAVULCGetDefaultData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDefaultData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDefaultData::dataStructureSize() const { return messageStructureSize(kMessage); }
