// CKAVULCLoadDriverPrefData.cpp - handler of message 3304.
#include "handlers/CKAVULCLoadDriverPrefData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// Runs the driver preference setup on the required data manager and raises a failing status so
// that it leaves through runOperation.
OSStatus CKAVULCLoadDriverPrefData::onOperation() {
    return runOperation([&] { raiseIfError(requiredDataManager().setupDriverPreference()); });
}

std::uint32_t CKAVULCLoadDriverPrefData::dataStructureSize() const { return messageStructureSize(kMessage); }
