// CKAVULCGetOSPaperNameInfo.cpp - handler of message 3806.
#include "handlers/CKAVULCGetOSPaperNameInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetOSPaperNameInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetOSPaperNameInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
