// CKAVULCLoadGlobalData.cpp - handler of message 3302.
#include "handlers/CKAVULCLoadGlobalData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// Runs the global setting load on the required data manager; a failing status is raised inside
// runOperation, not dropped.
OSStatus CKAVULCLoadGlobalData::onOperation() {
    return runOperation([&] { raiseIfError(requiredDataManager().loadGlobalSetting()); });
}

std::uint32_t CKAVULCLoadGlobalData::dataStructureSize() const { return messageStructureSize(kMessage); }
