// CKAVULCSetPrintingData.cpp - handler of message 3400.
#include "handlers/CKAVULCSetPrintingData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSetPrintingData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSetPrintingData::dataStructureSize() const { return messageStructureSize(kMessage); }
