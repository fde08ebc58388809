// CKAVULCPPDLogText.cpp - readable texts of log records.
#include "rules/CKAVULCPPDLogText.hpp"

#include <string>

namespace cdm::logtext {

namespace {

// Builds log texts as UTF-16 in a std::u16string and turns them into a CFString once at the end.
// format and pairsText share appendFormatted, which pairsText runs with a fixed format for each
// dictionary entry. storeCopy stands apart and gives a record its own text.
constexpr std::u16string_view kPlaceholder = u"%@";
constexpr std::u16string_view kNoObjectText = u"(null)";
constexpr std::u16string_view kPairFormat = u"*%@ %@ ";

// Null is tested first because CFCopyDescription needs a real object; the description it returns
// is owned and so adopted.
void appendText(std::u16string& text, CFTypeRef object) {
    if (!object) {
        text += kNoObjectText;
    } else if (auto string = cf::as<CFStringRef>(object)) {
        text += cf::view(string);
    } else {
        auto description = cf::adopt(CFCopyDescription(object));
        text += cf::view(description.get());
    }
}

// With "*%@ %@ " and the arguments A and B it adds "*", A, a space, B and the last space, giving
// "*A B ". Arguments beyond the placeholders are ignored.
void appendFormatted(std::u16string& text, std::u16string_view format, std::initializer_list<CFTypeRef> arguments) {
    auto next = arguments.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t found = format.find(kPlaceholder, at);
        if (found == std::u16string_view::npos) {
            text += format.substr(at);
            break;
        }
        text += format.substr(at, found - at);
        // A placeholder without an argument left reads as none would.
        appendText(text, next != arguments.end() ? *next++ : nullptr);
        // The search goes on in the format, not in the text just added, so a "%@" inside an
        // argument stays as it is.
        at = found + kPlaceholder.size();
    }
}

}  // namespace

cf::Ref<CFStringRef> format(std::u16string_view format, std::initializer_list<CFTypeRef> arguments) {
    std::u16string text;
    appendFormatted(text, format, arguments);
    return cf::string(std::u16string_view(text));
}

cf::Ref<CFStringRef> pairsText(CFDictionaryRef pairs) {
    std::u16string text;
    for (const auto& entry : cf::entries(pairs)) appendFormatted(text, kPairFormat, {entry.key, entry.value});
    return cf::string(std::u16string_view(text));
}

OSStatus storeCopy(CFStringRef text, cf::Ref<CFStringRef>& field) {
    if (!text) return kParamErr;
    auto copy = cf::adopt(CFStringCreateCopy(nullptr, text));
    if (!copy) return kParamErr;
    // The field is replaced only once the copy exists, so an error keeps its former text.
    field = std::move(copy);
    return kNoErr;
}

}  // namespace cdm::logtext
