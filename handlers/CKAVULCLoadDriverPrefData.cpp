// CKAVULCLoadDriverPrefData.cpp - handler of message 3304.
#include "handlers/CKAVULCLoadDriverPrefData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCLoadDriverPrefData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCLoadDriverPrefData::dataStructureSize() const { return messageStructureSize(kMessage); }
