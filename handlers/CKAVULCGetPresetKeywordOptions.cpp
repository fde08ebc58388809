// CKAVULCGetPresetKeywordOptions.cpp - handler of message 4000.
#include "handlers/CKAVULCGetPresetKeywordOptions.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPresetKeywordOptions::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPresetKeywordOptions::dataStructureSize() const { return messageStructureSize(kMessage); }
