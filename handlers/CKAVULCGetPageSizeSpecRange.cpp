// CKAVULCGetPageSizeSpecRange.cpp - handler of message 3504.
#include "handlers/CKAVULCGetPageSizeSpecRange.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetPageSizeSpecRange::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetPageSizeSpecRange::dataStructureSize() const { return messageStructureSize(kMessage); }
