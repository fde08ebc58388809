// CKAVULCGetConditionDatas.cpp - handler of message 3403.
#include "handlers/CKAVULCGetConditionDatas.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetConditionDatas::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetConditionDatas::dataStructureSize() const { return messageStructureSize(kMessage); }
