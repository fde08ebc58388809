// CKAVULCGetPrintingData.cpp - handler of message 3200.
#include "handlers/CKAVULCGetPrintingData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPrintingData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPrintingData::dataStructureSize() const { return messageStructureSize(kMessage); }
