// CKAVULCSetPrinterStatusData.cpp - handler of message 6000.
#include "handlers/CKAVULCSetPrinterStatusData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSetPrinterStatusData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSetPrinterStatusData::dataStructureSize() const { return messageStructureSize(kMessage); }
