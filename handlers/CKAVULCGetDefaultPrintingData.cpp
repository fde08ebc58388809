// CKAVULCGetDefaultPrintingData.cpp - handler of message 3300.
#include "handlers/CKAVULCGetDefaultPrintingData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDefaultPrintingData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDefaultPrintingData::dataStructureSize() const { return messageStructureSize(kMessage); }
