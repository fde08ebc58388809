// CKAVULCGetHierarchizedMenuInfo.cpp - handler of message 3602.
#include "handlers/CKAVULCGetHierarchizedMenuInfo.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULCGetHierarchizedMenuInfo::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULCGetHierarchizedMenuInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
