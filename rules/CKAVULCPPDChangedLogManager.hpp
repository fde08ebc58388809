// CKAVULCPPDChangedLogManager.hpp - the stack of change-log records whose
// top is the record that new sub-records go to.
#pragma once

#include "rules/CKAVULCPPDChangedLog.hpp"

class CKAVULCPPDChangedLogManager : public cf::Object {
public:
    static CFTypeID typeID();

    // The stack starts with one empty root record.
    CKAVULCPPDChangedLogManager();
    ~CKAVULCPPDChangedLogManager() override;

    // ---- ChangedLogManagerMethod
    OSStatus setCurrentChangedLog(CKAVULCPPDChangedLog* log);
    OSStatus restoreCurrentChangedLog();
    // Both change nothing and answer 0 while the stack is empty.
    OSStatus addSubItemToCurrentChangedLog(CKAVULCPPDChangedLog* log);
    OSStatus removeAllSubItemsFromCurrentChangedLog();
    // The top of the stack; none when it is empty.
    CKAVULCPPDChangedLog* ppdChangedLogItem() const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mChangedLogArrayP;
};
