// CKAVULCGetPrinterStatusDataInfo.cpp - handler of message 6001.
#include "handlers/CKAVULCGetPrinterStatusDataInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPrinterStatusDataInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPrinterStatusDataInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
