// CKAVULGetDoubleValueRangeByMeasurementUnit.cpp - handler of message 3506.
#include "handlers/CKAVULGetDoubleValueRangeByMeasurementUnit.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULGetDoubleValueRangeByMeasurementUnit::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULGetDoubleValueRangeByMeasurementUnit::dataStructureSize() const { return messageStructureSize(kMessage); }
