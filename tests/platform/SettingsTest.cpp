// The settings read from the environment: the root folder, the version
// number, the user's languages from CDM_LANGUAGES or the locale variables,
// the metric flag and the main bundle folder.
#include "Support/Settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

// Sets variables for one test and puts the old values back afterwards.
class Environment {
public:
    // The environment belongs to the whole process, so values left behind would reach later tests.
    // An empty optional marks a variable that was not set, which is removed again rather than set
    // to an empty string.
    ~Environment() {
        for (const auto& [name, old] : saved_) {
            if (old) setenv(name.c_str(), old->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void set(const char* name, const char* value) {
        // Only the first change of a name is saved. RootedPaths sets CDM_ROOT three times, and
        // saving each time would restore "/tmp/root/" instead of the value from before the test.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied into a std::string because a later setenv or unsetenv may
            // invalidate the pointer from getenv.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value means the variable is to be absent, which differs from setting it to "".
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Settings, RootedPaths) {
    Environment env;
    env.set("CDM_ROOT", nullptr);
    EXPECT_EQ(settings::rootedPath("/Library/Printers/ZANVO"), "/Library/Printers/ZANVO");
    env.set("CDM_ROOT", "/tmp/root/");
    // The trailing slash is dropped, so joining with an absolute path gives one slash between the
    // parts. A relative path gets no root at all.
    EXPECT_EQ(settings::rootFolder(), "/tmp/root");
    EXPECT_EQ(settings::rootedPath("/Library/Caches/Zanvo"), "/tmp/root/Library/Caches/Zanvo");
    EXPECT_EQ(settings::rootedPath("relative/path"), "relative/path");
    // An empty root behaves as if the variable were unset.
    env.set("CDM_ROOT", "");
    EXPECT_EQ(settings::rootedPath("/Library"), "/Library");
}

TEST(Settings, AppKitVersion) {
    Environment env;
    env.set("CDM_APPKIT_VERSION", nullptr);
    EXPECT_EQ(settings::appKitVersionNumber(), settings::kDefaultAppKitVersionNumber);
    // The comparison is strict, so lowering the default to 1187.0 itself fails here.
    EXPECT_GT(settings::kDefaultAppKitVersionNumber, 1187.0);
    env.set("CDM_APPKIT_VERSION", "1038.36");
    EXPECT_DOUBLE_EQ(settings::appKitVersionNumber(), 1038.36);
    // The whole value must be a number. A parse that stopped at the comma would give 10, but the
    // default is expected.
    env.set("CDM_APPKIT_VERSION", "10,5");
    EXPECT_EQ(settings::appKitVersionNumber(), settings::kDefaultAppKitVersionNumber);
}

TEST(Settings, LanguagesFromTheVariableOrTheLocale) {
    struct Case {
        const char* languages;
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    };
    // The rows fix the precedence: CDM_LANGUAGES, then LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
    // Blanks around commas go, so "ja, en ,fr" gives three clean names, and "de_DE.UTF-8@euro"
    // loses its encoding and modifier. LANGUAGE counts only when the locale is a real one: with
    // LANG at "C", "pt_BR:pt" is ignored and the answer is "en". An empty CDM_LANGUAGES falls
    // through to the next source.
    const Case cases[] = {
        {"ja, en ,fr", "de", nullptr, nullptr, "fr_FR.UTF-8", {"ja", "en", "fr"}},
        {nullptr, nullptr, nullptr, nullptr, "fr_FR.UTF-8", {"fr_FR"}},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8@euro", "fr_FR.UTF-8", {"de_DE"}},
        {nullptr, nullptr, "it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", {"it_IT"}},
        {nullptr, "pt_BR:pt:en", nullptr, nullptr, "fr_FR.UTF-8", {"pt_BR", "pt", "en"}},
        {nullptr, "pt_BR:pt", nullptr, nullptr, "C", {"en"}},
        {nullptr, nullptr, nullptr, nullptr, "C.UTF-8", {"en"}},
        {nullptr, nullptr, nullptr, nullptr, "POSIX", {"en"}},
        {nullptr, nullptr, nullptr, nullptr, nullptr, {"en"}},
        {"", nullptr, nullptr, nullptr, "es_ES", {"es_ES"}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so its destructor undoes one row before the next begins. All
        // five variables are set or removed, which keeps the locale of the machine running the
        // tests out of the result.
        Environment env;
        env.set("CDM_LANGUAGES", c.languages);
        env.set("LANGUAGE", c.language);
        env.set("LC_ALL", c.all);
        env.set("LC_MESSAGES", c.messages);
        env.set("LANG", c.lang);
        EXPECT_EQ(settings::userLanguages(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }
}

TEST(Settings, MetricFlag) {
    Environment env;
    // LC_ALL overrides the other locale variables, so a value from the surrounding shell could
    // hide the LC_MEASUREMENT set below.
    env.set("LC_ALL", nullptr);
    env.set("CDM_METRIC", nullptr);
    env.set("LC_MEASUREMENT", "en_US.UTF-8");
    EXPECT_FALSE(settings::usesMetricSystem());
    env.set("LC_MEASUREMENT", "de_DE.UTF-8");
    EXPECT_TRUE(settings::usesMetricSystem());
    env.set("LC_MEASUREMENT", nullptr);
    // With LC_MEASUREMENT gone LANG decides, and the "C" locale counts as metric.
    env.set("LANG", "C");
    EXPECT_TRUE(settings::usesMetricSystem());
    // CDM_METRIC wins in both directions: "0" beats the metric "C" locale here, and "1" beats
    // en_US below.
    env.set("CDM_METRIC", "0");
    EXPECT_FALSE(settings::usesMetricSystem());
    env.set("CDM_METRIC", "1");
    env.set("LC_MEASUREMENT", "en_US");
    EXPECT_TRUE(settings::usesMetricSystem());
}

TEST(Settings, MainBundleFolder) {
    Environment env;
    env.set("CDM_MAIN_BUNDLE", "/opt/Host.app");
    EXPECT_EQ(settings::mainBundleFolder(), "/opt/Host.app");
    env.set("CDM_MAIN_BUNDLE", nullptr);
    // Only the end of the fallback folder is compared, so what comes before tests/platform may
    // vary.
    EXPECT_THAT(settings::mainBundleFolder(), testing::EndsWith("tests/platform"));
}

}  // namespace
