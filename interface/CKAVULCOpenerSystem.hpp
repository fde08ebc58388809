// CKAVULCOpenerSystem.hpp - the context of an opener (start message 1001),
// and the cache of data managers that the opener contexts of one process
// share: a second opener context of a printer takes a copy of the data
// manager the first one built, instead of reading the queue's PPD again.
#pragma once

#include "interface/CKAVULCDataManagerSystem.hpp"

#include <cstdint>
#include <mutex>

namespace opener_cache {
// The scheduler's printer list, whose dates decide whether the cache holds.
constexpr char kPrinterListFileName[] = "printers.conf";
constexpr char kServerRootVariable[] = "CUPS_SERVERROOT";
constexpr char kDefaultServerRoot[] = "/etc/cups";
}  // namespace opener_cache

class CKAVULCOpenerSystem : public CKAVULCDataManagerSystem {
public:
    static CFTypeID typeID();

    // A new opener context; none when its cache cannot be made.
    static cf::Ref<CKAVULCDataManagerSystem*> initOpenerSystem();

    CKAVULCOpenerSystem();
    ~CKAVULCOpenerSystem() override;

    // Its own start message first; every other number goes to the parent's switch.
    OSStatus onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
    OSStatus onDataManagerOpenerInitialize(void* data, void* param, bool isReleaseData);

    // The held data manager; else a copy of the one cached for the printer;
    // else the parent's build, which is then cached. None when it fails.
    CKAVULCDataManager* dataManager() override;

    // What the cache holds now, for checks: the number of opener contexts
    // alive, and the data manager cached for a printer (none for NULL).
    static std::uint64_t dataManagerContextCount() noexcept;
    static CKAVULCDataManager* cachedDataManager(CFStringRef printerID) noexcept;
    // The printer list's path: the scheduler's folder from CUPS_SERVERROOT.
    static std::string printerListPath();

    // Held by every opener message from its start to its stop: the cache and
    // the data managers it shares are the process's, and a copy reads its
    // source while that source's own context may be answering elsewhere.
    static std::unique_lock<std::mutex> lockCache();

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    bool mIsCacheReady = false;
};
