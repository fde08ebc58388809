// CKAVULCDataManagerSystemDataManager.cpp - the context's data manager,
// built on first use through a factory, and the members the system object
// answers by asking it.
#include "interface/CKAVULCDataManagerSystem.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

namespace {

// Builds a context's data manager on demand and answers questions about its parts. One factory
// pointer serves all contexts of the process; dataManager() calls through it when the context
// holds no manager and keeps the result. The accessors below it forward to that manager, so any of
// them may set off a PPD fetch.
CKAVULCDataManagerSystem::DataManagerFactory gDataManagerFactory = &CKAVULCDataManagerSystem::makeDataManagerFromPMPrinter;

}  // namespace

CKAVULCDataManagerSystem::DataManagerFactory
CKAVULCDataManagerSystem::setDataManagerFactory(DataManagerFactory factory) noexcept {
    // Saved before the overwrite so that a caller can hand it back later. Contexts that already
    // hold a data manager keep it; only later builds use the new factory.
    DataManagerFactory previous = gDataManagerFactory;
    gDataManagerFactory = factory ? factory : &CKAVULCDataManagerSystem::makeDataManagerFromPMPrinter;
    return previous;
}

// makeDataManagerFromPMPrinter - the queue's PPD, fetched anew; a queue
// without one gives none.
cf::Ref<CKAVULCDataManager*> CKAVULCDataManagerSystem::makeDataManagerFromPMPrinter(CKAVULCDataManagerSystem& system) {
    cf::Ref<CKAVULCPPDFileType*> ppdFileType = system.ppdFileTypeFromPMPrinter();
    // The local reference ends with this call, so the PPD source outlives it only if the data
    // manager keeps it.
    return CKAVULCDataManager::initWithPPDFileType(ppdFileType.get(), &system);
}

// dataManager - a failure is not remembered: every call without a data
// manager builds again.
CKAVULCDataManager* CKAVULCDataManagerSystem::dataManager() {
    if (!mDataManagerP) {
        statusBoundary([&] { mDataManagerP = gDataManagerFactory(*this); });
    }
    return mDataManagerP.get();
}

CKAVULCDriverPreference* CKAVULCDataManagerSystem::driverPreference() {
    // The local variable hides the method of the same name, so this-> is required. After a failed
    // build, driverPreference() followed by commandData() runs the factory twice.
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->driverPreference() : nullptr;
}

CKAVULCSupportPrintersList* CKAVULCDataManagerSystem::supportPrintersList() {
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->supportPrintersList() : nullptr;
}

CKAVULCConvertTable* CKAVULCDataManagerSystem::convertTable() {
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->convertTable() : nullptr;
}

CKAVULCCommandData* CKAVULCDataManagerSystem::commandData() {
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->commandData() : nullptr;
}

CKAVULCCommandSpec* CKAVULCDataManagerSystem::commandSpec() {
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->commandSpec() : nullptr;
}

CKAVULCPPDFileType* CKAVULCDataManagerSystem::ppdFileType() {
    // Answers the source the data manager holds, whereas ppdFileTypeFromPMPrinter() opens a new
    // one at each call.
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->ppdFileType() : nullptr;
}

CKAVULCMachinePluginType* CKAVULCDataManagerSystem::machinePluginType() {
    CKAVULCDataManager* dataManager = this->dataManager();
    return dataManager ? dataManager->machinePluginType() : nullptr;
}
