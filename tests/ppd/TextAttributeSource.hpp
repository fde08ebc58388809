// TextAttributeSource.hpp - a test double of an attribute source: the two
// primitives answered from a plug-in text parsed in memory, so that managers
// and accessors can be tried on a few inline lines.
#pragma once

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCAttributeDataType.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"
#include "tests/harness/CFTestText.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <string_view>

namespace cdmtest {

class TextAttributeSource : public CKAVULCAttributeDataType {
public:
    using CKAVULCAttributeDataType::attributeCountForKeyword;

    // Cache and language are set before the parse. A constructor cannot return the parser's
    // result, so it is kept for status(), which a test should check before relying on the lines.
    TextAttributeSource(std::string_view text, CKAVULCAttributeAnalyzeManager* cache, CFStringRef language = nullptr) {
        setAttributeAnalyzeManager(cache);
        setLanguage(language);
        file_ = cf::make<CKAVULCMachinePluginAttrFile>();
        status_ = file_->setupAttributeInfosFromText(cf::string(text).get(), cache);
    }

    OSStatus status() const { return status_; }
    CKAVULCMachinePluginAttrFile* file() const { return file_.get(); }
    // Opens the setter of the base class to tests that need a source with a localized partner.
    void holdTwin(CKAVULCAttributeDataType* twin) { setLocalizedAttributeDataType(twin); }

    OSStatus attributeCountForKeyword(CFStringRef keyword, std::uint32_t* count) override {
        CFArrayRef list = file_->machinePluginAtributesForAttributeName(keyword);
        // For a keyword without lines the count is left as the caller set it and the call still
        // succeeds, so callers must start it at zero.
        if (list && count) *count = static_cast<std::uint32_t>(CFArrayGetCount(list));
        return kNoErr;
    }
    OSStatus attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                     cf::Ref<CKAVULCPPDAttribute*>* attribute) override {
        CFArrayRef list = file_->machinePluginAtributesForAttributeName(keyword);
        if (!list || !attribute) return kNoErr;
        // With two lines the valid indexes are 0 and 1; index 2 is an error, while an unknown
        // keyword is not.
        if (index >= static_cast<std::uint32_t>(CFArrayGetCount(list))) return kParamErr;
        *attribute = cf::retain(cf::at<CKAVULCPPDAttribute*>(list, index));
        return kNoErr;
    }

private:
    cf::Ref<CKAVULCMachinePluginAttrFile*> file_;
    OSStatus status_ = kParamErr;
};

}  // namespace cdmtest
