// CKAVULCGetDataValueCode.cpp - handler of message 5000.
#include "handlers/CKAVULCGetDataValueCode.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetDataValueCode::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetDataValueCode::dataStructureSize() const { return messageStructureSize(kMessage); }
