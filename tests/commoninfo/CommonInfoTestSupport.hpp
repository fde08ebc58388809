// CommonInfoTestSupport.hpp - what the common information tests share: a
// temporary root holding the library's bundle with a table of the test's
// choosing, a reader whose root a test sets directly, property-list
// builders, and the sample's PPD and plug-in.
#pragma once

#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"

#include "ppd/PPDTestSupport.hpp"
#include "resources/TestSupport.hpp"
#include "rules/PluginTextSource.hpp"
#include "tests/harness/CFTestText.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace commoninfo_test {

using testsupport::ScopedEnvironment;
using testsupport::TemporaryFolder;

using cdmtest::str;
using cdmtest::texts;

inline std::string sourcePath(const std::string& relative) { return std::string(CDM_SOURCE_DIR) + "/" + relative; }

// A root folder whose library bundle (at its install path) holds the given
// table text, the shipped table, or no table at all.
class InstalledTable {
public:
    enum class Kind { Shipped, Text, Missing };

    static InstalledTable shipped() { return InstalledTable(Kind::Shipped, {}); }
    static InstalledTable withText(const std::string& text) { return InstalledTable(Kind::Text, text); }
    static InstalledTable missing() { return InstalledTable(Kind::Missing, {}); }
    // The table written from a root object by the library's own writer.
    explicit InstalledTable(CFPropertyListRef root) : InstalledTable(Kind::Missing, {}) {
        CKAVULCPropertyListFile().writePropertyListFileToFilePath(str(root_ / tablePath()).get(), root, 0644);
    }

    // Replaces the table text (for a second load).
    void write(const std::string& text) const { root_.write(tablePath(), text); }
    std::string tablePath() const { return bundleFolder() + "/DataManagerCommonInfo.plist"; }

private:
    InstalledTable(Kind kind, const std::string& text) {
        std::filesystem::create_directories(root_ / bundleFolder());
        std::filesystem::copy_file(sourcePath("bundle/Info.plist"), root_ / (bundleFolder() + "/Info.plist"));
        if (kind == Kind::Shipped)
            std::filesystem::copy_file(sourcePath("bundle/DataManagerCommonInfo.plist"), root_ / tablePath());
        if (kind == Kind::Text) write(text);
    }
    static std::string bundleFolder() { return std::string(kDataManagerBundleInstallPath).substr(1); }

    TemporaryFolder root_;
    ScopedEnvironment rootSetting_{"CDM_ROOT", root_.path()};
};

// A property-list text around the XML of a root object.
inline std::string plistText(const std::string& rootXML) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + rootXML + "\n</plist>\n";
}

// A reader whose root a test puts in place without a file.
class TableForTest : public CKAVULCDataManagerCommonInfo {
public:
    void setRoot(CFPropertyListRef root) { setPreferenceData(cf::retain(root)); }
};

// ---- small builders of property-list objects

inline cf::Ref<CFMutableArrayRef> strings(std::initializer_list<const char*> items) {
    auto array = cf::mutableArray();
    for (const char* item : items) CFArrayAppendValue(array.get(), str(item).get());
    return array;
}

inline cf::Ref<CFMutableArrayRef> arrayOf(std::initializer_list<CFTypeRef> items) {
    auto array = cf::mutableArray();
    for (CFTypeRef item : items) CFArrayAppendValue(array.get(), item);
    return array;
}

// A dictionary from key to any object.
inline cf::Ref<CFMutableDictionaryRef> dict(std::initializer_list<std::pair<const char*, CFTypeRef>> entries) {
    auto d = cf::mutableDictionary();
    for (const auto& [key, value] : entries) CFDictionarySetValue(d.get(), str(key).get(), value);
    return d;
}

inline std::string utf8(CFTypeRef s) {
    auto text = cf::as<CFStringRef>(s);
    return text ? cf::utf8(text) : std::string("<none>");
}


// ---- the sample model
inline cf::Ref<CKAVULCPPDFileType*> samplePPD() { return ppdtest::openByPath(ppdtest::samplePPDPath()); }

inline cf::Ref<CKAVULCMachinePluginType*> samplePlugin() {
    static auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto path = str(sourcePath("sample/root/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat"));
    return CKAVULCMachinePluginType::initWithMachinePluginFilePath(path.get(), nullptr, cache.get());
}

}  // namespace commoninfo_test
