// CKAVULCGetOutputPaperSizeInfo.cpp - handler of message 3808.
#include "handlers/CKAVULCGetOutputPaperSizeInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetOutputPaperSizeInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetOutputPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
