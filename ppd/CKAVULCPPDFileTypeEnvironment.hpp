// CKAVULCPPDFileTypeEnvironment.hpp - the process state under which libcups
// reads a PPD in one language. libcups takes its language from the
// LC_MESSAGES locale and reads LC_MESSAGES, LC_ALL and LANG only while that
// locale is "C", so naming a language means switching the locale to "C",
// setting LANG and clearing the other two. Everything changed is noted first
// and restored when the object goes, on every outcome.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <optional>
#include <string>

class CKAVULCPPDFileTypeEnvironment {
public:
    CKAVULCPPDFileTypeEnvironment();
    ~CKAVULCPPDFileTypeEnvironment();
    CKAVULCPPDFileTypeEnvironment(const CKAVULCPPDFileTypeEnvironment&) = delete;
    CKAVULCPPDFileTypeEnvironment& operator=(const CKAVULCPPDFileTypeEnvironment&) = delete;

    // Names the language (none: "en") and, when SOFTWARE is not set, sets it
    // to the host application's bundle name; -1 when a variable cannot be set.
    OSStatus nameLanguage(CFStringRef language);

private:
    void restore();

    std::optional<std::string> mLang;
    std::optional<std::string> mLCAll;
    std::optional<std::string> mLCMessages;
    std::optional<std::string> mSoftware;
    std::optional<std::string> mMessagesLocale;
    bool mNoted = false;
};
