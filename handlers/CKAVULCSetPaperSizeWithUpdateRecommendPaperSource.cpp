// CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.cpp - handler of message 3807.
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCSetPaperSizeWithUpdateRecommendPaperSource::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCSetPaperSizeWithUpdateRecommendPaperSource::dataStructureSize() const { return messageStructureSize(kMessage); }
