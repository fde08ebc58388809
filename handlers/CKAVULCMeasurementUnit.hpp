// CKAVULCMeasurementUnit.hpp - whether a context exchanges numeric lengths in
// inches: the data manager's unit is "Inches" and the client is not a job
// opener, which always exchanges the stored centimetres.
#pragma once

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "resources/CKAVULCClientInfo.hpp"

inline bool CKAVULCIsInchesClient(const CKAVULCDataManager& dataManager, const CKAVULCDataManagerSystem& system) {
    return cf::equal(dataManager.measurementUnit(), data_manager::kInches) &&
           system.clientInfo() != kCKAVULCClientInfoOpener;
}
