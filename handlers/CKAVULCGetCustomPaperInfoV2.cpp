// CKAVULCGetCustomPaperInfoV2.cpp - handler of message 3810.
#include "handlers/CKAVULCGetCustomPaperInfoV2.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetCustomPaperInfoV2::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetCustomPaperInfoV2::dataStructureSize() const { return messageStructureSize(kMessage); }
