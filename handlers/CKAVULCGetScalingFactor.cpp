// CKAVULCGetScalingFactor.cpp - handler of message 3803.
#include "handlers/CKAVULCGetScalingFactor.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetScalingFactor::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetScalingFactor::dataStructureSize() const { return messageStructureSize(kMessage); }
