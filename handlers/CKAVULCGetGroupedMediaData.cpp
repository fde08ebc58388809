// CKAVULCGetGroupedMediaData.cpp - handler of message 8000.
#include "handlers/CKAVULCGetGroupedMediaData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetGroupedMediaData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetGroupedMediaData::dataStructureSize() const { return messageStructureSize(kMessage); }
