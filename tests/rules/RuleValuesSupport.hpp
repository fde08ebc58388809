// RuleValuesSupport.hpp - helpers of the rule-kind tests: a plug-in text as
// attribute source, the kinds' objects made from one line, and readable
// forms of lists and dictionaries for the expectations.
#pragma once

#include "ppd/TextAttributeSource.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rvtest {

using cdmtest::str;
using cdmtest::strings;
using Strings = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;


// The entries in the dictionary's own order.
inline Pairs pairs(CFDictionaryRef dictionary) {
    Pairs out;
    for (const auto& entry : cf::entries(dictionary))
        out.emplace_back(cf::utf8(cf::as<CFStringRef>(entry.key)), cf::utf8(cf::as<CFStringRef>(entry.value)));
    return out;
}

inline std::string text(CFStringRef s) { return s ? cf::utf8(s) : std::string("<none>"); }

inline cf::Ref<CFMutableDictionaryRef> dictionary(const Pairs& entries) {
    auto d = cf::mutableDictionary();
    for (const auto& [key, value] : entries) CFDictionarySetValue(d.get(), str(key).get(), str(value).get());
    return d;
}

// An object of kind T made from one attribute line's four parts; none when
// the kind rejects the value.
template <class T>
cf::Ref<T*> make(CKAVULCAttributeAnalyzeManager* cache, const std::string& value, const std::string& spec = "",
                 const std::string& name = "QARNRule") {
    return CKAVULCPPDAttribute::initWithPPDAttributeName<T>(str(name).get(), str(spec).get(), str("").get(),
                                                            str(value).get(), cache);
}

// A fixture with the context's character-set cache and plug-in texts as
// attribute sources.
class RuleKindTest : public ::testing::Test {
protected:
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();

    cdmtest::TextAttributeSource& source(const std::string& pluginText) {
        sources_.push_back(cf::make<cdmtest::TextAttributeSource>(pluginText, cache.get()));
        EXPECT_EQ(sources_.back()->status(), kNoErr) << pluginText;
        return *sources_.back().get();
    }

    // Run-time lines parsed into a source's table, as the plug-in source
    // does before it hands them to its managers: name to the new objects.
    cf::Ref<CFMutableDictionaryRef> addLines(cdmtest::TextAttributeSource& into, const Strings& lines) {
        auto list = cf::mutableArray();
        for (const auto& line : lines) CFArrayAppendValue(list.get(), str(line).get());
        cf::Ref<CFMutableDictionaryRef> added;
        EXPECT_EQ(into.file()->addAttributeInfosFromAttributeStreamDatas(list.get(), &added, cache.get()), kNoErr);
        return added;
    }

    template <class T>
    cf::Ref<T*> make(const std::string& value, const std::string& spec = "") {
        return rvtest::make<T>(cache.get(), value, spec);
    }

private:
    std::vector<cf::Ref<cdmtest::TextAttributeSource*>> sources_;
};

// The list of the attribute name's run-time objects in an addition.
inline CFArrayRef addedOf(CFDictionaryRef added, const char* name) {
    return cf::get<CFArrayRef>(added, str(name).get());
}

}  // namespace rvtest
