// PropertyListReader.cpp - fuzz target: the XML, binary and old text readers
// on arbitrary bytes. Whatever they accept and the XML writer writes must read
// back to a tree that writes the same bytes again (XML dates keep whole
// seconds, so the first write may round; later ones may not change anything).
#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = cf::adopt(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    for (CFOptionFlags options : {kCFPropertyListImmutable, kCFPropertyListMutableContainersAndLeaves}) {
        CFErrorRef error = nullptr;
        auto plist = cf::adopt(CFPropertyListCreateWithData(nullptr, bytes.get(), options, nullptr, &error));
        auto errorRef = cf::adopt(error);
        if (!plist) {
            if (!errorRef) std::abort();  // a failed read always says why
            continue;
        }
        if (!CFPropertyListIsValid(plist.get(), kCFPropertyListXMLFormat_v1_0)) continue;
        auto xml = cf::adopt(
            CFPropertyListCreateData(nullptr, plist.get(), kCFPropertyListXMLFormat_v1_0, 0, nullptr));
        // The writer may refuse text that XML cannot carry; what it writes must read back equal.
        if (!xml) continue;
        auto again = cf::adopt(CFPropertyListCreateWithData(nullptr, xml.get(), kCFPropertyListImmutable, nullptr, nullptr));
        if (!again) std::abort();
        auto xmlAgain = cf::adopt(
            CFPropertyListCreateData(nullptr, again.get(), kCFPropertyListXMLFormat_v1_0, 0, nullptr));
        if (!xmlAgain || !CFEqual(xml.get(), xmlAgain.get())) std::abort();
    }
    return 0;
}
