// CKAVULCGetDefiniteOptionDataInfo.cpp - handler of message 3701.
#include "handlers/CKAVULCGetDefiniteOptionDataInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDefiniteOptionDataInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDefiniteOptionDataInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
