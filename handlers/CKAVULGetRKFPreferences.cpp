// CKAVULGetRKFPreferences.cpp - handler of message 3204.
#include "handlers/CKAVULGetRKFPreferences.hpp"

// Its work goes through the setting engine, which does not answer it yet.
OSStatus CKAVULGetRKFPreferences::onOperation() { return onUnbuiltOperation(); }

std::uint32_t CKAVULGetRKFPreferences::dataStructureSize() const { return messageStructureSize(kMessage); }
