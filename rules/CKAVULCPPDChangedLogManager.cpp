// CKAVULCPPDChangedLogManager.cpp - the change-log stack.
#include "rules/CKAVULCPPDChangedLogManager.hpp"

// Tracks which change-log record is current, using an array as a stack whose last element is the
// top. Callers push a record, add sub-records to it and pop it again, so pushes and pops have to
// be paired. Pushing does not link the new record to the one below it; that takes a separate
// addSubItemToCurrentChangedLog call.
CF_DEFINE_TYPE_ID(CKAVULCPPDChangedLogManager)

CKAVULCPPDChangedLogManager::CKAVULCPPDChangedLogManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDChangedLogManager::~CKAVULCPPDChangedLogManager() { cleanUpClass(); }

void CKAVULCPPDChangedLogManager::initializeClass() noexcept {
    mChangedLogArrayP = cf::mutableArray();
    // The root gives sub-records a place to go before anything has been pushed.
    auto root = cf::make<CKAVULCPPDChangedLog>();
    CFArrayAppendValue(mChangedLogArrayP.get(), root.cf());
}

void CKAVULCPPDChangedLogManager::cleanUpClass() noexcept { mChangedLogArrayP = nullptr; }

// setCurrentChangedLog - pushes a record; it becomes the current one.
OSStatus CKAVULCPPDChangedLogManager::setCurrentChangedLog(CKAVULCPPDChangedLog* log) {
    if (!log || !mChangedLogArrayP) return kParamErr;
    CFArrayAppendValue(mChangedLogArrayP.get(), cf::toCF(log));
    return kNoErr;
}

// restoreCurrentChangedLog - pops the current record.
OSStatus CKAVULCPPDChangedLogManager::restoreCurrentChangedLog() {
    const CFIndex count = cf::count(mChangedLogArrayP.get());
    // The root counts like any other record: popping it leaves the stack empty, and the next pop
    // is refused.
    if (count == 0) return kParamErr;
    CFArrayRemoveValueAtIndex(mChangedLogArrayP.get(), count - 1);
    return kNoErr;
}

OSStatus CKAVULCPPDChangedLogManager::addSubItemToCurrentChangedLog(CKAVULCPPDChangedLog* log) {
    CKAVULCPPDChangedLog* current = ppdChangedLogItem();
    // A null log is refused by addSubItem only when there is a current record; on an empty stack
    // even that answers kNoErr.
    return current ? current->addSubItem(log) : kNoErr;
}

OSStatus CKAVULCPPDChangedLogManager::removeAllSubItemsFromCurrentChangedLog() {
    if (CKAVULCPPDChangedLog* current = ppdChangedLogItem()) current->removeAllSubItems();
    return kNoErr;
}

CKAVULCPPDChangedLog* CKAVULCPPDChangedLogManager::ppdChangedLogItem() const {
    // On an empty stack the index works out as -1, for which the lookup gives none.
    return cf::at<CKAVULCPPDChangedLog*>(mChangedLogArrayP.get(), cf::count(mChangedLogArrayP.get()) - 1);
}
