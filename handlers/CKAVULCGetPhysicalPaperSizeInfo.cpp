// CKAVULCGetPhysicalPaperSizeInfo.cpp - handler of message 3805.
#include "handlers/CKAVULCGetPhysicalPaperSizeInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPhysicalPaperSizeInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPhysicalPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
