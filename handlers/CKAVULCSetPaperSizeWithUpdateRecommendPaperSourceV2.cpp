// CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.cpp - handler of message 3809.
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2::dataStructureSize() const { return messageStructureSize(kMessage); }
