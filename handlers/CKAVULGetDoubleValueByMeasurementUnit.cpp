// CKAVULGetDoubleValueByMeasurementUnit.cpp - handler of message 3203.
#include "handlers/CKAVULGetDoubleValueByMeasurementUnit.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULGetDoubleValueByMeasurementUnit::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULGetDoubleValueByMeasurementUnit::dataStructureSize() const { return messageStructureSize(kMessage); }
