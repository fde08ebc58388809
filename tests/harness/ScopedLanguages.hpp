// ScopedLanguages.hpp - the user's languages for one scope, whatever the
// caller's locale. The PPD's language is libcups' default language first,
// which libcups reads from LC_MESSAGES before LC_ALL and LANG; pinned to
// the C locale it names none, so the user's languages (CDM_LANGUAGES)
// decide, as they do for the library's own tables.
#pragma once

#include "tests/harness/PrivateCupsd.hpp"

#include <optional>
#include <string>

namespace cdmtest {

class ScopedLanguages {
public:
    explicit ScopedLanguages(const std::string& languages)
        : oldLanguages_(environmentValue(kLanguages)), oldMessages_(environmentValue(kMessages)) {
        setEnvironmentValue(kLanguages, languages);
        setEnvironmentValue(kMessages, std::string("C"));
    }
    ~ScopedLanguages() {
        setEnvironmentValue(kLanguages, oldLanguages_);
        setEnvironmentValue(kMessages, oldMessages_);
    }
    ScopedLanguages(const ScopedLanguages&) = delete;
    ScopedLanguages& operator=(const ScopedLanguages&) = delete;

private:
    static constexpr const char* kLanguages = "CDM_LANGUAGES";
    static constexpr const char* kMessages = "LC_MESSAGES";
    std::optional<std::string> oldLanguages_;
    std::optional<std::string> oldMessages_;
};

}  // namespace cdmtest
