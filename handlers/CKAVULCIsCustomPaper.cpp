// CKAVULCIsCustomPaper.cpp - handler of message 3802.
#include "handlers/CKAVULCIsCustomPaper.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCIsCustomPaper::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCIsCustomPaper::dataStructureSize() const { return messageStructureSize(kMessage); }
