// CKAVULCGetCustomPaperInfo.cpp - handler of message 3804.
#include "handlers/CKAVULCGetCustomPaperInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetCustomPaperInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetCustomPaperInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
