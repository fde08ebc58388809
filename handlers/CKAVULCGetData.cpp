// CKAVULCGetData.cpp - handler of message 3201.
#include "handlers/CKAVULCGetData.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetData::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetData::dataStructureSize() const { return messageStructureSize(kMessage); }
