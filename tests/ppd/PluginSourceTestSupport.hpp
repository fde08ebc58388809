// PluginSourceTestSupport.hpp - what the plug-in source tests share: the
// rule kinds with their attribute names, a scoped CDM_ROOT, and the menu
// tree as text.
#pragma once

#include "ppd/CKAVULCAttributeDataType.hpp"
#include "rules/PluginTextSource.hpp"

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test_plugin {

// The rule managers in their creation order with the plain attribute names
// of their lines; the first thirteen take run-time lines.
inline const std::vector<std::pair<CKAVULCAttributeManagerKind, const char*>>& ruleKinds() {
    using Kind = CKAVULCAttributeManagerKind;
    static const std::vector<std::pair<Kind, const char*>> kinds = {
        {Kind::Preset, "QARNPreset"},
        {Kind::HelpTag, "QARNHelpTag"},
        {Kind::MultiUIConstraint, "QARNUIConstraint"},
        {Kind::LinkValue, "QARNLinkValue"},
        {Kind::ConstrainedValue, "QARNConstrainedValue"},
        {Kind::UICurrentValueFix, "QARNUICurrentValueFix"},
        {Kind::LocalizedString, "QARNLocalizedString"},
        {Kind::ConditionValue, "QARNConditionValue"},
        {Kind::DynamicLocalize, "QARNDynamicLocalize"},
        {Kind::AvailableWidth, "QARNAvailableWidth"},
        {Kind::LFPCutPaperAvailableWidth, "QARNLFPCutAvailableWidth"},
        {Kind::HierarchizedMenuInfo, "QARNHierarchizedMenuInfo"},
        {Kind::ExtendItemInfo, "QARNExtendItemInfo"},
        {Kind::LinkValueWithPreviousCondition, "QARNLinkValueWithPreviousCondition"},
    };
    return kinds;
}
inline std::vector<std::pair<CKAVULCAttributeManagerKind, const char*>> runTimeKinds() {
    const auto& all = ruleKinds();
    return {all.begin(), all.end() - 1};
}

// CDM_ROOT set to a folder while the object lives, then as it was.
class ScopedRoot {
public:
    explicit ScopedRoot(const std::string& root) {
        const char* old = std::getenv("CDM_ROOT");
        hadRoot_ = old != nullptr;
        if (old) oldRoot_ = old;
        setenv("CDM_ROOT", root.c_str(), 1);
    }
    ~ScopedRoot() {
        if (hadRoot_) {
            setenv("CDM_ROOT", oldRoot_.c_str(), 1);
        } else {
            unsetenv("CDM_ROOT");
        }
    }
    ScopedRoot(const ScopedRoot&) = delete;
    ScopedRoot& operator=(const ScopedRoot&) = delete;

private:
    std::string oldRoot_;
    bool hadRoot_ = false;
};

// A menu tree as text: id/value[title]{children}, or only the values.
inline std::string renderMenu(CFDictionaryRef node, bool full = true) {
    if (!node) return "<none>";
    std::ostringstream out;
    if (full) out << u8(cf::get<CFStringRef>(node, str("DataID").get())) << "/";
    out << u8(cf::get<CFStringRef>(node, str("DataValue").get()));
    if (auto title = cf::get<CFStringRef>(node, str("Title").get()); title && full) out << "[" << u8(title) << "]";
    if (auto children = cf::get<CFArrayRef>(node, str("SubItems").get())) {
        out << "{";
        bool first = true;
        for (CFTypeRef child : cf::items(children)) {
            out << (first ? "" : ",") << renderMenu(cf::as<CFDictionaryRef>(child), full);
            first = false;
        }
        out << "}";
    }
    return out.str();
}

}  // namespace test_plugin
