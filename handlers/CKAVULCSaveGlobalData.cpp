// CKAVULCSaveGlobalData.cpp - handler of message 3303.
#include "handlers/CKAVULCSaveGlobalData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSaveGlobalData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSaveGlobalData::dataStructureSize() const { return messageStructureSize(kMessage); }
