// CKAVULCGetDoubleValueRange.cpp - handler of message 3505.
#include "handlers/CKAVULCGetDoubleValueRange.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDoubleValueRange::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDoubleValueRange::dataStructureSize() const { return messageStructureSize(kMessage); }
