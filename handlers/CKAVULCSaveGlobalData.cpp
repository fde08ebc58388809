// CKAVULCSaveGlobalData.cpp - handler of message 3303.
#include "handlers/CKAVULCSaveGlobalData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// Runs the global setting save on the required data manager; a failing status is raised inside
// runOperation, not dropped.
OSStatus CKAVULCSaveGlobalData::onOperation() {
    return runOperation([&] { raiseIfError(requiredDataManager().saveGlobalSetting()); });
}

std::uint32_t CKAVULCSaveGlobalData::dataStructureSize() const { return messageStructureSize(kMessage); }
