// PluginFileParser.cpp - fuzz target: the plug-in file grammar and the
// run-time line grammar on arbitrary text. A failed read must leave the
// table as it was.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Loads one good entry into a new file object, then gives it the input twice: whole, as plug-in
// file text, and split at newlines, as run-time lines. All three calls share one cache and one
// table, so each later step works on what the earlier ones left. A broken promise calls abort,
// which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto text = cf::string(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text) return 0;
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto file = cf::make<CKAVULCMachinePluginAttrFile>();
    if (file->setupAttributeInfosFromText(CFSTR("*Seed: \"kept\"\n"), cache.get()) != kNoErr) std::abort();
    CFMutableDictionaryRef before = file->machinePluginAttributes();
    const OSStatus status = file->setupAttributeInfosFromText(text.get(), cache.get());
    // Failure is allowed only as kParamErr and with the same dictionary object as before; the test
    // compares addresses, not contents.
    if (status != kNoErr && (status != kParamErr || file->machinePluginAttributes() != before)) std::abort();

    // Every line of the input once more as a run-time line.
    auto lines = cf::string(std::string_view(reinterpret_cast<const char*>(data), size));
    auto pieces = cf::adopt(CFStringCreateArrayBySeparatingStrings(nullptr, lines.get(), CFSTR("\n")));
    const CFIndex countBefore = cf::count(file->machinePluginAttributes());
    cf::Ref<CFMutableDictionaryRef> added;
    const OSStatus added_status = file->addAttributeInfosFromAttributeStreamDatas(pieces.get(), &added, cache.get());
    // On failure nothing may be handed back in added, and the number of names must match
    // countBefore.
    if (added_status != kNoErr && (added || cf::count(file->machinePluginAttributes()) != countBefore)) std::abort();
    for (auto [name, list] : cf::entries(file->machinePluginAttributes())) {
        for (CFTypeRef item : cf::items(static_cast<CFArrayRef>(list))) {
            auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
            // Checked after success and failure alike: an attribute must sit under its own name.
            if (!attribute || !cf::equal(attribute->attributeName(), static_cast<CFStringRef>(name))) std::abort();
        }
    }
    return 0;
}
