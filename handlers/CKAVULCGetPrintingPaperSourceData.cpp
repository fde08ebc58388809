// CKAVULCGetPrintingPaperSourceData.cpp - handler of message 3900.
#include "handlers/CKAVULCGetPrintingPaperSourceData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPrintingPaperSourceData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPrintingPaperSourceData::dataStructureSize() const { return messageStructureSize(kMessage); }
