// CFTestText.cpp - the suites' string helpers.
#include "tests/harness/CFTestText.hpp"

namespace cdmtest {

cf::Ref<CFStringRef> str(std::string_view utf8) { return cf::string(utf8); }

std::vector<std::string> strings(CFArrayRef list) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(list)) {
        CFStringRef text = cf::as<CFStringRef>(item);
        out.push_back(text ? cf::utf8(text) : std::string("<none>"));
    }
    return out;
}

std::vector<std::string> texts(CFArrayRef list) {
    if (!list) return {"<none>"};
    return strings(list);
}

}  // namespace cdmtest
