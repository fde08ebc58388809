// CKAVULCGetOriginalPaperSource.cpp - handler of message 7001.
#include "handlers/CKAVULCGetOriginalPaperSource.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetOriginalPaperSource::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetOriginalPaperSource::dataStructureSize() const { return messageStructureSize(kMessage); }
