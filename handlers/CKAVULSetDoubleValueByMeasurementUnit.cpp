// CKAVULSetDoubleValueByMeasurementUnit.cpp - handler of message 3404.
#include "handlers/CKAVULSetDoubleValueByMeasurementUnit.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULSetDoubleValueByMeasurementUnit::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULSetDoubleValueByMeasurementUnit::dataStructureSize() const { return messageStructureSize(kMessage); }
