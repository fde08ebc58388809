// CKAVULCGetPaperSizeInfo.cpp - handler of message 3800.
#include "handlers/CKAVULCGetPaperSizeInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPaperSizeInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
