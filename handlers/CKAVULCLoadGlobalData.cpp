// CKAVULCLoadGlobalData.cpp - handler of message 3302.
#include "handlers/CKAVULCLoadGlobalData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCLoadGlobalData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCLoadGlobalData::dataStructureSize() const { return messageStructureSize(kMessage); }
