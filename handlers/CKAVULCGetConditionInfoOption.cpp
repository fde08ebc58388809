// CKAVULCGetConditionInfoOption.cpp - handler of message 3700.
#include "handlers/CKAVULCGetConditionInfoOption.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetConditionInfoOption::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetConditionInfoOption::dataStructureSize() const { return messageStructureSize(kMessage); }
