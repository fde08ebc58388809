// Colour profiles: the qualifier spec, the qualifier keywords the PPD names,
// and the choice of the first profile whose conditions hold.
#include "PPDTestSupport.hpp"

#include "rules/CKAVULCPPDICCProfileAttributeManager.hpp"

#include <gtest/gtest.h>

using namespace ppdtest;

namespace {

// The profile keeps its option names and its choices in two parallel arrays, where entry i of one
// belongs to entry i of the other. The loop counts the options alone, so it relies on a choice
// being there for each of them. Option "ColorModel" with choice "CMYK" comes out as
// "ColorModel=CMYK".
std::vector<std::string> conditions(const CKAVULCPPDICCProfileAttribute* profile) {
    std::vector<std::string> out;
    for (CFIndex i = 0; i < cf::count(profile->conditionOptions()); ++i) {
        out.push_back(utf8(cf::at<CFStringRef>(profile->conditionOptions(), i)) + "=" +
                      utf8(cf::at<CFStringRef>(profile->conditionChoices(), i)));
    }
    return out;
}

cf::Ref<CFDictionaryRef> setting(std::initializer_list<std::pair<const char*, const char*>> values) {
    auto d = cf::mutableDictionary();
    for (const auto& [k, v] : values) CFDictionarySetValue(d.get(), str(k).get(), str(v).get());
    return d;
}

// The "<nil>" marker keeps "no profile matched" apart from a matched profile whose path is empty.
std::string selected(CKAVULCPPDICCProfileAttributeManager* manager, const cf::Ref<CFDictionaryRef>& s) {
    auto* profile = manager->ppdICCProfileAttributeIncludeSetting(s.get());
    return profile ? utf8(profile->iccProfilePath()) : "<nil>";
}

}  // namespace

TEST(PPDICCProfile, SpecsBecomeConditionsUnderTheDefaultQualifiers) {
    // Two dots split a spec into three positions, read here as ColorModel, MediaType and
    // Resolution. An empty position adds no condition: "CMYK.." gives one, ".Glossy." gives one
    // and ".." gives none. The text after the slash becomes the profile name.
    TempFolder folder;
    auto ppd = openByPath(folder.write("icc.ppd", ppdText(R"(*cupsICCProfile CMYK.Plain.720dpi/Full: "/p/full.icc"
*cupsICCProfile CMYK../Colour only: "/p/cmyk.icc"
*cupsICCProfile .Glossy./Media only: "/p/glossy.icc"
*cupsICCProfile ../Any: "/p/any.icc"
*cupsICCProfile CMYK../Later: "/p/later.icc"
)")));
    ASSERT_TRUE(ppd);
    CKAVULCPPDICCProfileAttributeManager* manager = ppd->ppdICCProfileAttributeManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(cf::count(manager->ppdICCProfileAttributes()), 5);
    auto at = [&](CFIndex i) { return cf::at<CKAVULCPPDICCProfileAttribute*>(manager->ppdICCProfileAttributes(), i); };
    EXPECT_EQ(conditions(at(0)), (std::vector<std::string>{"ColorModel=CMYK", "MediaType=Plain", "Resolution=720dpi"}));
    EXPECT_EQ(conditions(at(1)), (std::vector<std::string>{"ColorModel=CMYK"}));
    EXPECT_EQ(conditions(at(2)), (std::vector<std::string>{"MediaType=Glossy"}));
    EXPECT_TRUE(conditions(at(3)).empty());
    EXPECT_EQ(utf8(at(0)->iccProfileName()), "Full");

    // This setting also satisfies "CMYK.." and "..", which ask for less; Full wins because it was
    // loaded before them.
    EXPECT_EQ(selected(manager, setting({{"ColorModel", "CMYK"}, {"MediaType", "Plain"}, {"Resolution", "720dpi"}})),
              "/p/full.icc");
    // Two that hold: the first loaded.
    EXPECT_EQ(selected(manager, setting({{"ColorModel", "CMYK"}})), "/p/cmyk.icc");
    // Full and both CMYK profiles drop out because the setting has no ColorModel entry: a missing
    // key fails a condition.
    EXPECT_EQ(selected(manager, setting({{"MediaType", "Glossy"}})), "/p/glossy.icc");
    // None of the conditioned ones: the profile without conditions.
    EXPECT_EQ(selected(manager, setting({{"ColorModel", "RGB"}})), "/p/any.icc");
}

TEST(PPDICCProfile, QualifierAttributesRenameThePositions) {
    auto ppd = openByPath(samplePPDPath());
    ASSERT_TRUE(ppd);
    CKAVULCPPDICCProfileAttributeManager* manager = ppd->ppdICCProfileAttributeManager();
    ASSERT_NE(manager, nullptr);
    auto* matte = cf::at<CKAVULCPPDICCProfileAttribute*>(manager->ppdICCProfileAttributes(), 2);
    // The first position is named QARNProfileSpec here instead of ColorModel, while the second
    // still has its default name, MediaType.
    EXPECT_EQ(conditions(matte), (std::vector<std::string>{"QARNProfileSpec=Matte", "MediaType=Matte"}));
    EXPECT_EQ(selected(manager, setting({{"QARNProfileSpec", "Glossy"}})),
              "/Library/Printers/ZANVO/Pelmark2/Profiles/PX770Glossy.icc");
    // A setting of the profile keyword alone never meets a second condition.
    EXPECT_EQ(selected(manager, setting({{"QARNProfileSpec", "Matte"}})),
              "/Library/Printers/ZANVO/Pelmark2/Profiles/PX770Std.icc");
}

TEST(PPDICCProfile, AMalformedSpecLeavesTheManagerAbsentAndThePPDOpen) {
    // These specs have two, four and one parts where exactly three are needed. The valid "../Good"
    // line that follows does not rescue the manager: one bad spec discards the whole set.
    for (const char* spec : {"CMYK.Plain", "CMYK.Plain.720dpi.Fine", "CMYK"}) {
        TempFolder folder;
        auto ppd = openByPath(folder.write("bad.ppd", ppdText(std::string("*cupsICCProfile ") + spec +
                                                              "/Bad: \"/p/bad.icc\"\n*cupsICCProfile ../Good: \"/p/g.icc\"\n")));
        ASSERT_TRUE(ppd) << spec;
        EXPECT_EQ(ppd->ppdICCProfileAttributeManager(), nullptr) << spec;
        // Another manager of the same file is still built, so the failure stays within the colour
        // profiles.
        EXPECT_NE(ppd->ppdPageSizeManager(), nullptr) << spec;
    }
}
