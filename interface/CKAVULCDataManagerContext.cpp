// CKAVULCDataManagerContext.cpp - context lifecycle of the entry point.
#include "interface/CKAVULCDataManagerContext.hpp"

#include "interface/CKAVULCConverterSystem.hpp"
#include "interface/CKAVULCMessageLayout.hpp"
#include "interface/CKAVULCMessageNumbers.hpp"
#include "interface/CKAVULCOpenerSystem.hpp"
#include "interface/CKAVULCPDESystem.hpp"

#include <cstring>

namespace {

constexpr std::uint32_t kContextHandleOffset = CKAVULCHeaderFieldOffset(kCKAVULCHeaderContextHandle, kCKAVULCRunningABI);
// Numbers 1000 to 1003 with bit 31 clear, once their two lowest bits are cleared.
constexpr std::uint32_t kStartMessageMask = ~std::uint32_t{3};

CFTypeRef contextHandle(const void* data) {
    CFTypeRef handle = nullptr;
    std::memcpy(&handle, static_cast<const std::uint8_t*>(data) + kContextHandleOffset, sizeof handle);
    return handle;
}

void setContextHandle(void* data, CFTypeRef handle) {
    std::memcpy(static_cast<std::uint8_t*>(data) + kContextHandleOffset, &handle, sizeof handle);
}

// An opener's start, or any message on an opener context.
bool isOpenerMessage(std::uint32_t message, const void* data) {
    return message == kCKAVULCOpenerInitializeMessage || cf::is<CKAVULCOpenerSystem*>(contextHandle(data));
}

template <class System>
cf::Ref<CKAVULCDataManagerSystem*> makeSystem() {
    return cf::make<System>();
}

}  // namespace

OSStatus GetDataManagerClass(std::uint32_t message, CKAVULCDataManagerSystemClass* outClass) {
    return statusBoundary([&] {
        CKAVULCDataManagerSystemClass systemClass = nullptr;
        switch (message) {
            case kCKAVULCPDEInitializeMessage: systemClass = &makeSystem<CKAVULCPDESystem>; break;
            case kCKAVULCOpenerInitializeMessage: systemClass = &CKAVULCOpenerSystem::initOpenerSystem; break;
            case kCKAVULCConverterInitializeMessage:
            case kCKAVULCConverterInitialize2Message: systemClass = &makeSystem<CKAVULCConverterSystem>; break;
            default: raiseStatus(kParamErr);
        }
        *outClass = systemClass;
    });
}

OSStatus CreateDataManagerContext(std::uint32_t message, void* data) {
    return statusBoundary([&] {
        CKAVULCDataManagerSystemClass systemClass = nullptr;
        raiseIfError(GetDataManagerClass(message, &systemClass));
        if (contextHandle(data)) return;
        cf::Ref<CKAVULCDataManagerSystem*> system = systemClass();
        if (!system) raiseStatus(kParamErr);
        // The handle owns the one reference left.
        setContextHandle(data, toCF(system.detach()));
    });
}

OSStatus SendMessageToDataManagerCore(std::uint32_t message, void* data, void* param) {
    return statusBoundary([&] {
        CFTypeRef handle = contextHandle(data);
        if (!handle) return kNoErr;
        CKAVULCDataManagerSystem* system = cf::as<CKAVULCDataManagerSystem*>(handle);
        if (!system) raiseStatus(kParamErr);
        return system->onDataManagerMessage(message, data, param);
    });
}

OSStatus DisposeDataManagerContext(void* data) {
    return statusBoundary([&] {
        CFTypeRef handle = contextHandle(data);
        setContextHandle(data, nullptr);
        if (handle) CFRelease(handle);
    });
}

OSStatus CKAVULCSendMessage(std::uint32_t message, void* data, void* param) noexcept {
    return statusBoundary([&] {
        if (!data) raiseStatus(kParamErr);
        // For the whole call: the stop destroys the context, and with it
        // what it shares with the cache, only on return.
        std::unique_lock<std::mutex> cacheLock;
        if (isOpenerMessage(message, data)) cacheLock = CKAVULCOpenerSystem::lockCache();
        if ((message & kStartMessageMask) == kCKAVULCPDEInitializeMessage) {
            raiseIfError(CreateDataManagerContext(message, data));
        }
        // Each call's handler is gone once the core returns, so after a
        // successful stop the handle's reference is the system object's last
        // and it is destroyed here, within the call.
        raiseIfError(SendMessageToDataManagerCore(message, data, param));
        if (message == kCKAVULCTerminateMessage) raiseIfError(DisposeDataManagerContext(data));
    });
}
