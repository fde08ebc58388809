// CKAVULCGetCurrentCupsLanguageAndMarket.cpp - handler of message 3603.
#include "handlers/CKAVULCGetCurrentCupsLanguageAndMarket.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetCurrentCupsLanguageAndMarket::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetCurrentCupsLanguageAndMarket::dataStructureSize() const { return messageStructureSize(kMessage); }
