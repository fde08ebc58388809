// CKAVULCGetPaperIntoReverse.cpp - handler of message 3811.
#include "handlers/CKAVULCGetPaperIntoReverse.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPaperIntoReverse::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPaperIntoReverse::dataStructureSize() const { return messageStructureSize(kMessage); }
