// CKAVULCGetMediaSpecRange.cpp - handler of message 3502.
#include "handlers/CKAVULCGetMediaSpecRange.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetMediaSpecRange::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetMediaSpecRange::dataStructureSize() const { return messageStructureSize(kMessage); }
