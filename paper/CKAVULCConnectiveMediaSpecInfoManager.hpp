// CKAVULCConnectiveMediaSpecInfoManager.hpp - the connective media
// specifications of the common information, in its order.
#pragma once

#include "paper/CKAVULCConnectiveMediaSpecInfo.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCConnectiveMediaSpecInfoManager : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCConnectiveMediaSpecInfoManager();
    ~CKAVULCConnectiveMediaSpecInfoManager() override;

    // ConnectiveMediaSpecInfoManagerMethod: one specification per entry of
    // the array (none or no array: no specifications). An entry that is no
    // dictionary gives a specification that no look-up finds. A failure
    // keeps the earlier list.
    OSStatus setupConnectiveMediaSpecInfo(CFTypeRef infos);

    // AccessorMethod: the specifications (never none after a set-up).
    CFArrayRef connectiveMediaSpecInfos() const noexcept { return mConnectiveMediaSpecInfosP.get(); }
    // The first specification whose option key is the keyword; the manager
    // keeps owning it.
    CKAVULCConnectiveMediaSpecInfo* connectiveMediaSpecInfo(CFStringRef keyword) const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFArrayRef> mConnectiveMediaSpecInfosP;
};
