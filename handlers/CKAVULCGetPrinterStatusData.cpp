// CKAVULCGetPrinterStatusData.cpp - handler of message 3202.
#include "handlers/CKAVULCGetPrinterStatusData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPrinterStatusData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPrinterStatusData::dataStructureSize() const { return messageStructureSize(kMessage); }
