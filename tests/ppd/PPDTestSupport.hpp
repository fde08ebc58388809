// PPDTestSupport.hpp - what the PPD model's tests share: the sample PPD,
// inline PPDs written to a temporary folder, an opening context, and a
// language table double.
#pragma once

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCSystemInfo.hpp"
#include "tests/harness/CFTestText.hpp"
#include "tests/harness/PrivateCupsd.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ppdtest {

inline std::string samplePPDPath() { return std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd"; }

using cdmtest::str;
using cdmtest::strings;

// A language table: keys compared without regard to case for single codes,
// exactly for lists; codes without an entry pass unchanged.
class FakeLanguageConverter : public CKAVULCPPDLanguageConverter {
public:
    explicit FakeLanguageConverter(std::map<std::string, std::string> table = {}, OSStatus loadStatus = kNoErr)
        : table_(std::move(table)), loadStatus_(loadStatus) {}
    OSStatus loadConvertLanguage() override {
        ++loads;
        return loadStatus_;
    }
    cf::Ref<CFStringRef> convertLanguageWithCaseInsensitiveFrom(CFStringRef code) override {
        const std::string key = lower(cf::utf8(code));
        for (const auto& [k, v] : table_) {
            if (lower(k) == key) return str(v);
        }
        return cf::retain(code);
    }
    cf::Ref<CFArrayRef> convertLanguagesArrayFrom(CFArrayRef codes) override {
        auto out = cf::mutableArray();
        for (CFTypeRef item : cf::items(codes)) {
            auto code = cf::utf8(cf::as<CFStringRef>(item));
            auto it = table_.find(code);
            auto s = str(it == table_.end() ? code : it->second);
            CFArrayAppendValue(out.get(), s.get());
        }
        return out;
    }
    int loads = 0;

private:
    static std::string lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::map<std::string, std::string> table_;
    OSStatus loadStatus_;
};

inline CKAVULCPPDFileTypeContext makeContext(const char* language = nullptr, std::int32_t clientInfo = 1,
                                             const char* printerID = nullptr) {
    CKAVULCPPDFileTypeContext context;
    context.clientInfo = clientInfo;
    if (language) context.specifyLanguageCode = cf::string(language);
    if (printerID) context.printerID = cf::string(printerID);
    context.attributeAnalyzeManager = cf::make<CKAVULCAttributeAnalyzeManager>();
    context.languageConverter = std::make_shared<FakeLanguageConverter>();
    context.systemLanguageCode = &CKAVULCSystemInfo::systemLanguageCode;
    return context;
}

// A folder of its own for one test's files, removed with the object.
class TempFolder {
public:
    TempFolder() : path_(cdmtest::makeTempFolder("cdm-ppd-")) {}
    ~TempFolder() { cdmtest::removeTree(path_); }
    const std::string& path() const { return path_; }
    std::string write(const std::string& name, const std::string& text) const {
        std::string file = path_ + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::string path_;
};

// Sets (or unsets) an environment variable for one test and puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value)
        : name_(name), old_(cdmtest::environmentValue(name)) {
        cdmtest::setEnvironmentValue(name, value);
    }
    ~ScopedVariable() { cdmtest::setEnvironmentValue(name_, old_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A minimal valid PPD around the given lines.
inline std::string ppdText(const std::string& body, const std::string& extraHeader = {}) {
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: UTF-8\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Zanvo\"\n"
           "*Product: \"(Zanvo Test 1)\"\n*ModelName: \"Zanvo Test 1\"\n*ShortNickName: \"Zanvo Test 1\"\n"
           "*NickName: \"Zanvo Test 1\"\n*PSVersion: \"(3010.000) 0\"\n" +
           extraHeader + body;
}

// Opens a file by path without a requested language (no twin).
inline cf::Ref<CKAVULCPPDFileType*> openByPath(const std::string& path, const char* language = nullptr) {
    return CKAVULCPPDFileType::initWithPPDFilePath(str(path).get(), makeContext(language));
}

inline std::string utf8(CFStringRef s) { return s ? cf::utf8(s) : std::string("<nil>"); }
inline std::string utf8(const cf::Ref<CFStringRef>& s) { return utf8(s.get()); }

}  // namespace ppdtest
