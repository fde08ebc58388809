// CKAVULCGetMinimumCutInterval.cpp - handler of message 3812.
#include "handlers/CKAVULCGetMinimumCutInterval.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetMinimumCutInterval::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetMinimumCutInterval::dataStructureSize() const { return messageStructureSize(kMessage); }
