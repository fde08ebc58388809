// CKAVULCGetOriginalPaperSourceData.cpp - handler of message 7000.
#include "handlers/CKAVULCGetOriginalPaperSourceData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetOriginalPaperSourceData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetOriginalPaperSourceData::dataStructureSize() const { return messageStructureSize(kMessage); }
