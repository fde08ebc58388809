// CKAVULCGetPresetDatas.cpp - handler of message 4001.
#include "handlers/CKAVULCGetPresetDatas.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPresetDatas::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPresetDatas::dataStructureSize() const { return messageStructureSize(kMessage); }
