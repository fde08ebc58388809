// CKAVULCSetData.cpp - handler of message 3401.
#include "handlers/CKAVULCSetData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSetData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSetData::dataStructureSize() const { return messageStructureSize(kMessage); }
