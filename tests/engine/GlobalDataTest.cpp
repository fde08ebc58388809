// The values kept beside the rule-driven ones, on the sample with the
// engine's own update and rules: what loading the global settings reads,
// applies and runs, and the original paper source's values after each
// public change.
#include "engine/UpdateTestSupport.hpp"

#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <functional>

using namespace update_test;

namespace {

constexpr char kGlobalSettingFile[] =
    "Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PixelJet 770.gs.plist";

class GlobalData : public UpdateEngine {
protected:
    static std::string previous(const DM& dm, const char* keyword) {
        return text(dm->previousDataValueManager()->dataValueForKeyword(str(keyword).get()));
    }
    void writeGlobalSetting(const char* keyword, const char* choice) const {
        write(kGlobalSettingFile, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                                              "<dict>\n\t<key>") +
                                      keyword + "</key><string>" + choice + "</string>\n</dict>\n</plist>\n");
    }
};

// The converter has no global options; without installable options either,
// the load touches nothing: no previous values, no update.
TEST_F(GlobalData, WithNeitherGlobalNorInstallableOptionsTheLoadDoesNothing) {
    for (bool installable : {true, false}) {
        SCOPED_TRACE(installable ? "installable options" : "none");
        if (!installable) editPPD("Group: InstallableOptions", "Group: QARN_Extras");
        auto dm = setUpSample(3);
        ASSERT_EQ(dm->globalSetting(), nullptr);
        ASSERT_EQ(cf::count(dm->ppdFileType()->ppdOptionManager()->installableOptions()) > 0, installable);
        store(dm, "QARN_PrintQuality", "High");
        ASSERT_EQ(previous(dm, "QARN_PrintQuality"), "Standard");
        dm->resetUpdateCounters();

        ASSERT_EQ(dm->loadGlobalSetting(), kNoErr);
        EXPECT_EQ(previous(dm, "QARN_PrintQuality"), installable ? "High" : "Standard");
        EXPECT_EQ(dm->updateCounters().runsStarted > 0, installable);
        EXPECT_EQ(value(dm, "QARN_PrintQuality"), "High");
    }
}

// A load applies the stored global choices and then the installable
// options' defaults again, over what was chosen since; the converter reads
// no file.
TEST_F(GlobalData, TheLoadAppliesTheInstallableDefaultsAgain) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1100");
    struct Case {
        std::int32_t kind;
        bool readsTheFile;
    };
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.kind);
        remove(kGlobalSettingFile);
        auto dm = setUpSample(c.kind);
        const std::string dryingTime = value(dm, "QARN_DryingTime");
        ASSERT_NE(dryingTime, "30");
        ASSERT_EQ(value(dm, "QARN_DuplexUnit"), "True");
        ASSERT_EQ(value(dm, "QARN_RollUnit"), "False");
        ASSERT_EQ(set(dm, "QARN_DuplexUnit", "False"), kNoErr);
        ASSERT_EQ(set(dm, "QARN_RollUnit", "True"), kNoErr);
        ASSERT_EQ(value(dm, "QARN_DuplexUnit"), "False");
        ASSERT_EQ(value(dm, "QARN_RollUnit"), "True");
        writeGlobalSetting("QARN_DryingTime", "30");

        ASSERT_EQ(dm->loadGlobalSetting(), kNoErr);
        EXPECT_EQ(value(dm, "QARN_DryingTime"), c.readsTheFile ? "30" : dryingTime);
        EXPECT_EQ(value(dm, "QARN_DuplexUnit"), "True");
        EXPECT_EQ(value(dm, "QARN_RollUnit"), "False");
    }
}

// Every public change ends with the original paper source's record for the
// current paper source: the roll (48) on any feed source is the roll unit
// (8) with the roll feed (4). The operations that set no value find the
// roll stored and its record stale.
TEST_F(GlobalData, EachPublicChangeWritesTheOriginalPaperSource) {
    auto rollWithStaleRecord = [](const DM& dm) {
        EXPECT_EQ(set(dm, "QARN_PSrc", "48"), kNoErr);
        store(dm, "QARN_OrgnPSrc", "1");
        store(dm, "QARN_OrgnFdSo", "1");
    };
    struct Case {
        const char* name;
        std::function<OSStatus(const DM&)> change;
    };
    const Case cases[] = {
        {"setDataValue", [](const DM& dm) { return set(dm, "QARN_PSrc", "48"); }},
        {"setDataValues",
         [](const DM& dm) {
             auto values = cf::mutableDictionary();
             CFDictionarySetValue(values.get(), CFSTR("QARN_PSrc"), CFSTR("48"));
             return dm->setDataValues(values.get());
         }},
        {"initializeDataValuesAndDataRanges",
         [&](const DM& dm) {
             rollWithStaleRecord(dm);
             return dm->initializeDataValuesAndDataRanges();
         }},
        {"loadGlobalSetting",
         [&](const DM& dm) {
             rollWithStaleRecord(dm);
             return dm->loadGlobalSetting();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = setUpSample(2);
        // The roll needs its unit, which the sample does not install.
        ASSERT_EQ(set(dm, "QARN_RollUnit", "True"), kNoErr);
        ASSERT_EQ(value(dm, "QARN_PSrc"), "1");
        ASSERT_EQ(value(dm, "QARN_OrgnPSrc"), "1");
        ASSERT_EQ(c.change(dm), kNoErr);
        EXPECT_EQ(value(dm, "QARN_PSrc"), "48");
        EXPECT_EQ(value(dm, "QARN_OrgnPSrc"), "8");
        EXPECT_EQ(value(dm, "QARN_OrgnFdSo"), "4");
    }
}

}  // namespace
