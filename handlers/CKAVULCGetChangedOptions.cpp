// CKAVULCGetChangedOptions.cpp - handler of message 3402.
#include "handlers/CKAVULCGetChangedOptions.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetChangedOptions::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetChangedOptions::dataStructureSize() const { return messageStructureSize(kMessage); }
