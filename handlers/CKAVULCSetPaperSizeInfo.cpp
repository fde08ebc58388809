// CKAVULCSetPaperSizeInfo.cpp - handler of message 3801.
#include "handlers/CKAVULCSetPaperSizeInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSetPaperSizeInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSetPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
