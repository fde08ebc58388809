// CKAVULCOpenerSystem.cpp - construction of an opener context and the data
// manager cache its kind shares. The cache is process-wide; the entry point
// serialises every opener message on its lock. It holds while the printer
// list keeps its dates and an opener context lives; the first opener after
// a change, or after the last one ended, starts it empty.
#include "interface/CKAVULCOpenerSystem.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "resources/CKAVULCFileDates.hpp"

#include <cstdlib>

namespace {

std::mutex sCacheMutex;
std::uint64_t sDataManagerContextCount = 0;
// Dates of the printer list when the cache was last made; none when the
// file or the date was missing.
cf::Ref<CFDateRef> sPrinterListCreateDateP;
cf::Ref<CFDateRef> sPrinterListModificationDateP;
// Printer identifier to the data manager that the first opener context of
// that printer built; it keeps being that context's own.
cf::Ref<CFMutableDictionaryRef> sDataManagerStockerP;

// A missing date equals nothing, not even another missing one: without the
// printer list the cache never holds.
bool isSameDate(CFDateRef a, CFDateRef b) {
    return a && b && CFDateGetAbsoluteTime(a) == CFDateGetAbsoluteTime(b);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCOpenerSystem)

cf::Ref<CKAVULCDataManagerSystem*> CKAVULCOpenerSystem::initOpenerSystem() {
    cf::Ref<CKAVULCOpenerSystem*> system = cf::make<CKAVULCOpenerSystem>();
    if (!system->mIsCacheReady) return nullptr;
    return system;
}

CKAVULCOpenerSystem::CKAVULCOpenerSystem() : CKAVULCDataManagerSystem(typeID()) { initializeClass(); }

CKAVULCOpenerSystem::~CKAVULCOpenerSystem() { cleanUpClass(); }

std::unique_lock<std::mutex> CKAVULCOpenerSystem::lockCache() { return std::unique_lock(sCacheMutex); }

std::string CKAVULCOpenerSystem::printerListPath() {
    const char* serverRoot = std::getenv(opener_cache::kServerRootVariable);
    std::string path = serverRoot && *serverRoot ? serverRoot : opener_cache::kDefaultServerRoot;
    return path + "/" + opener_cache::kPrinterListFileName;
}

void CKAVULCOpenerSystem::initializeClass() noexcept {
    ++sDataManagerContextCount;
    cf::Ref<CFDateRef> creationDate;
    cf::Ref<CFDateRef> modificationDate;
    (void)statusBoundary([&] { return CKAVULCFileDates(printerListPath(), &creationDate, &modificationDate); });
    const bool isSameList = isSameDate(creationDate.get(), sPrinterListCreateDateP.get()) &&
                            isSameDate(modificationDate.get(), sPrinterListModificationDateP.get());
    if (isSameList && sDataManagerStockerP) {
        mIsCacheReady = true;
        return;
    }
    if (!isSameList) {
        sPrinterListCreateDateP = std::move(creationDate);
        sPrinterListModificationDateP = std::move(modificationDate);
        sDataManagerStockerP = nullptr;
    }
    sDataManagerStockerP =
        cf::adopt(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    mIsCacheReady = sDataManagerStockerP != nullptr;
}

void CKAVULCOpenerSystem::cleanUpClass() noexcept {
    if (--sDataManagerContextCount == 0) {
        sDataManagerStockerP = nullptr;
        sPrinterListCreateDateP = nullptr;
        sPrinterListModificationDateP = nullptr;
    }
}

// dataManager - a copy is never cached: the entry stays the data manager
// that was built, and its context keeps changing it.
CKAVULCDataManager* CKAVULCOpenerSystem::dataManager() {
    if (CKAVULCDataManager* held = CKAVULCDataManagerSystem::heldDataManager()) return held;
    CFStringRef key = printerID();
    if (CKAVULCDataManager* cached = cachedDataManager(key)) {
        cf::Ref<CKAVULCDataManager*> copy = CKAVULCDataManager::initWithDataManager(cached, this);
        if (copy) (void)setDataManager(copy.get());
        return CKAVULCDataManagerSystem::heldDataManager();
    }
    CKAVULCDataManager* built = CKAVULCDataManagerSystem::dataManager();
    if (built && key && sDataManagerStockerP) CFDictionarySetValue(sDataManagerStockerP.get(), key, toCF(built));
    return built;
}

std::uint64_t CKAVULCOpenerSystem::dataManagerContextCount() noexcept { return sDataManagerContextCount; }

CKAVULCDataManager* CKAVULCOpenerSystem::cachedDataManager(CFStringRef printerID) noexcept {
    if (!printerID || !sDataManagerStockerP) return nullptr;
    const void* value = CFDictionaryGetValue(sDataManagerStockerP.get(), printerID);
    return value ? cf::as<CKAVULCDataManager*>(static_cast<CFTypeRef>(value)) : nullptr;
}
