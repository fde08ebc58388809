// KTLSupportStandIn.cpp - a stand-in of the maker's closed I/O support
// framework for the tests. Its answers depend on the queue name, so that one
// build covers the normal answers and each kind of bad answer:
//   "nil-address"      no address
//   "wrong-kind"       the address is a string, not data
//   "empty-port"       selector 3 succeeds without a port name
//   "wrong-port-kind"  selector 3 answers a number for the port name
//   "fail-address"     selector 2 answers status 7
//   "nil-info"         no info object
// Built twice: once with every entry point, once without "KTLSupportChangePPD".
#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

#include <string>

#define KTL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr char kAddressPrefix[] = "KTL:";
int gCalls = 0;

std::string queueOf(CFDataRef address) {
    std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(address)),
                      static_cast<std::size_t>(CFDataGetLength(address)));
    return bytes.rfind(kAddressPrefix, 0) == 0 ? bytes.substr(sizeof kAddressPrefix - 1) : std::string();
}

CFDataRef newData(const std::string& bytes) {
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()));
}

struct AddressBlock {
    CFDataRef address;
    CFTypeRef ioAttribute;
    CFDataRef printerAddress;
};
struct PortNameBlock {
    CFDataRef address;
    CFTypeRef portName;
};

}  // namespace

KTL_EXPORT int KTLStandInCallCount() { return gCalls; }

KTL_EXPORT CFDataRef KTLSupportCreateKTLAddressFromQName(const char* queueName) {
    ++gCalls;
    std::string queue = queueName ? queueName : "";
    if (queue == "nil-address") return nullptr;
    if (queue == "wrong-kind") return reinterpret_cast<CFDataRef>(cf::string("not data").detach());
    return newData(kAddressPrefix + queue);
}

KTL_EXPORT CFPropertyListRef KTLSupportCreateKTLInfoFromQName(const char* queueName, long key, const char* param) {
    ++gCalls;
    std::string queue = queueName ? queueName : "";
    if (queue == "nil-info") return nullptr;
    auto info = cf::mutableDictionary();
    CFDictionarySetValue(info.get(), CFSTR("Queue"), cf::string(queue).get());
    CFDictionarySetValue(info.get(), CFSTR("Key"), cf::number(static_cast<std::int64_t>(key)).get());
    CFDictionarySetValue(info.get(), CFSTR("Param"), cf::string(param ? param : "").get());
    return info.detach();
}

#ifndef KTL_STANDIN_WITHOUT_CHANGE_PPD
KTL_EXPORT int32_t KTLSupportChangePPD(long first, const char* queueName, const char* name, long param) {
    ++gCalls;
    if (!queueName || !name) return -1;
    return static_cast<int32_t>(first + param);
}
#endif

KTL_EXPORT int32_t KTLSupportUTPreferenceDataBase(CFTypeRef object, CFNumberRef* index, CFStringRef* printerURI,
                                                  Boolean* isNewFileID) {
    ++gCalls;
    std::string mode = cf::utf8(cf::as<CFStringRef>(object));
    if (mode == "fail") return 9;
    if (index) *index = cf::number(std::int32_t{5}).detach();
    if (printerURI && mode != "no-uri") *printerURI = cf::string("ipp://zanvo-px770.local/ipp/print").detach();
    if (isNewFileID) *isNewFileID = 1;
    return 0;
}

KTL_EXPORT int32_t KTLSupportExtension(long selector, void* block) {
    ++gCalls;
    if (!block) return -1;
    if (selector == 2) {
        auto* b = static_cast<AddressBlock*>(block);
        std::string queue = queueOf(b->address);
        if (queue == "fail-address") return 7;
        std::string attribute = cf::utf8(cf::as<CFStringRef>(b->ioAttribute));
        b->printerAddress = newData("ADDR:" + queue + ":" + attribute);
        return 0;
    }
    if (selector == 3) {
        auto* b = static_cast<PortNameBlock*>(block);
        std::string queue = queueOf(b->address);
        if (queue == "empty-port") return 0;
        if (queue == "wrong-port-kind") {
            b->portName = cf::number(std::int32_t{3}).detach();
            return 0;
        }
        b->portName = cf::string("usb://Zanvo/PX770?serial=" + queue).detach();
        return 0;
    }
    return -2;
}
