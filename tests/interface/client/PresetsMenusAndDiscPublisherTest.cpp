// Through the exported function, on the sample's queue and a disc
// publisher's: preset keyword orders and variants (4000, 4001), media
// groups (8000), menus (3602), the PPD's language and market (3603), the
// disc publisher's preferences (3204) and its supply stacker captions
// (3600). Every freed output is released exactly once.
#include "tests/interface/client/DiscPublisherClient.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <map>

namespace client {
namespace {

using Strings = std::vector<std::string>;
using Texts = std::map<std::string, std::string>;

// The tests send messages through the exported function and compare the status, output flag and
// outputs with what the sample's queue or the disc publisher's should give. The fixture's static
// helpers each wrap one message: they fill its inputs from C strings, send it, copy the outputs
// into C++ containers and then pass the CF outputs to releaseOnce. That order matters, because an
// output can't be read once it is released. Tests that look at raw fields, such as a menu
// dictionary or a wrongly typed condition, build the message themselves.
cf::Ref<CFDictionaryRef> dictionaryOf(const Texts& pairs) {
    auto dictionary = cf::mutableDictionary();
    // The key and value strings are temporaries that end with each statement, so the dictionary
    // has to hold its own references to them.
    for (const auto& [key, value] : pairs)
        CFDictionarySetValue(dictionary.get(), cf::string(key).get(), cf::string(value).get());
    return dictionary;
}

class PresetsMenusAndDiscPublisher : public DiscPublisherClient {
protected:
    static std::int32_t presetKeywords(const void* context, const char* preset, Strings& keywords) {
        auto m = messageFor<CKAVULCGetPresetKeywordOptionsMessage>(context);
        // The message carries a bare pointer, so this reference must outlive the send. A null
        // preset goes out as a NULL keyword.
        const cf::Ref<CFStringRef> p = preset ? cf::string(preset) : nullptr;
        m.presetKeyword = p.get();
        const std::int32_t status = send(kCKAVULCGetPresetKeywordOptionsMessage, m);
        keywords = strings(m.keywords);
        // The flag is tied to the status both ways: 1 with status 0, and 0 with a failure.
        EXPECT_EQ(m.header.outputFlag, status == 0 ? 1 : 0);
        if (status != 0) {
            EXPECT_EQ(m.keywords, nullptr) << "a failure leaves the field unwritten";
        }
        // This runs after a failure too, where the list is NULL.
        releaseOnce(kCKAVULCGetPresetKeywordOptionsMessage, m, {m.keywords});
        return status;
    }
    static std::int32_t presetValues(const void* context, const char* preset, CFDictionaryRef condition,
                                     Texts& values) {
        auto m = messageFor<CKAVULCGetPresetDatasMessage>(context);
        const cf::Ref<CFStringRef> p = cf::string(preset);
        m.presetKeyword = p.get();
        // The condition is borrowed: the caller keeps it alive for the call, and NULL means no
        // condition.
        m.condition = condition;
        const std::int32_t status = send(kCKAVULCGetPresetDatasMessage, m);
        values = strings(m.preset);
        EXPECT_EQ(m.header.outputFlag, status == 0 ? 1 : 0);
        releaseOnce(kCKAVULCGetPresetDatasMessage, m, {m.preset});
        return status;
    }
    static std::int32_t groupedMedia(const void* context, const char* media, Strings& grouped, bool& isNull) {
        auto m = messageFor<CKAVULCGetGroupedMediaDataMessage>(context);
        const cf::Ref<CFStringRef> k = media ? cf::string(media) : nullptr;
        m.media = k.get();
        const std::int32_t status = send(kCKAVULCGetGroupedMediaDataMessage, m);
        // Kept apart from the list so that a test can tell a NULL answer from an array with
        // nothing in it.
        isNull = m.groupedMedia == nullptr;
        grouped = strings(m.groupedMedia);
        // Success can therefore be read from the status only, unlike with the preset messages
        // above.
        EXPECT_EQ(m.header.outputFlag, 0) << "8000 never sets the flag";
        releaseOnce(kCKAVULCGetGroupedMediaDataMessage, m, {m.groupedMedia});
        return status;
    }
    static std::int32_t preferences(const void* context, std::map<std::string, std::int32_t>& out) {
        auto m = messageFor<CKAVULGetRKFPreferencesMessage>(context);
        const std::int32_t status = send(kCKAVULGetRKFPreferencesMessage, m);
        EXPECT_EQ(m.header.outputFlag, status == 0 ? 1 : 0);
        // Entries are added to what the caller passed and nothing is cleared, so a map that starts
        // empty stays empty when no preferences come back.
        for (const cf::Entry& entry : cf::entries(m.preferences)) {
            std::int32_t value = 0;
            EXPECT_TRUE(cf::is<CFNumberRef>(entry.value));
            CFNumberGetValue(static_cast<CFNumberRef>(entry.value), kCFNumberSInt32Type, &value);
            out[cf::utf8(cf::as<CFStringRef>(entry.key))] = value;
        }
        releaseOnce(kCKAVULGetRKFPreferencesMessage, m, {m.preferences});
        return status;
    }
};

TEST_F(PresetsMenusAndDiscPublisher, PresetKeywordOrdersComeFromThePPDElseThePlugin) {
    const void* context = printDialogContext();
    Strings keywords;
    EXPECT_EQ(presetKeywords(context, "QARNPhotoPreset", keywords), 0);
    // The comparison is by position, so media before ink is part of what is checked.
    EXPECT_EQ(keywords, (Strings{"QARN_Medi", "QARN_Ink_"}));
    EXPECT_EQ(presetKeywords(context, "QARNBorderlessPreset", keywords), 0);
    EXPECT_EQ(keywords, (Strings{"QARN_Medi", "QARN_Bdls"})) << "only the plug-in has this order";
    EXPECT_EQ(presetKeywords(context, "QARNNoSuchPreset", keywords), -50);
    // The preset does exist: the variants test reads its values with status 0. Only asking for its
    // keyword order fails.
    EXPECT_EQ(presetKeywords(context, "QARNDefault", keywords), -50) << "a preset without an order";
    EXPECT_EQ(presetKeywords(context, nullptr, keywords), -50);
}

TEST_F(PresetsMenusAndDiscPublisher, PresetVariantsFollowTheirConditions) {
    const void* context = printDialogContext();
    Texts values;
    // The temporary dictionary lives until the end of the full expression, which covers the whole
    // call.
    EXPECT_EQ(presetValues(context, "QARNPhotoPreset",
                           dictionaryOf({{"QARN_Medi", "2"}, {"QARN_Ink_", "1"}}).get(), values),
              0);
    EXPECT_EQ(values, (Texts{{"QARN_PrintQuality", "High"}, {"QARNProfileSpec", "Glossy"}}));
    // The order is media, then ink. With media 2 and ink 1 the variant above is found; with the
    // ink left out there is no variant to choose, and the call fails rather than falling back to a
    // partial match.
    EXPECT_EQ(presetValues(context, "QARNPhotoPreset", dictionaryOf({{"QARN_Medi", "2"}}).get(), values), -50)
        << "a keyword of the order without a value";
    EXPECT_EQ(presetValues(context, "QARNBorderlessPreset", dictionaryOf({{"QARN_Medi", "3"}, {"QARN_Bdls", "1"}}).get(),
                           values),
              0);
    EXPECT_EQ(values, (Texts{{"QARN_exmg", "1"}, {"QARN_DryingTime", "5"}}));
    EXPECT_EQ(presetValues(context, "QARNDefault", nullptr, values), 0) << "no order: the preset name alone";
    EXPECT_EQ(values, (Texts{{"QARN_DryingTime", "5"}, {"QARN_PrnInSet", "2"}}));

    // QARNDefault succeeds above with no condition at all, so a failure here comes from the
    // condition's type alone: a CFString passed off as a dictionary must be refused, with the
    // output left NULL.
    auto m = messageFor<CKAVULCGetPresetDatasMessage>(context);
    const cf::Ref<CFStringRef> preset = cf::string("QARNDefault");
    const cf::Ref<CFStringRef> notADictionary = cf::string("QARN_Medi");
    m.presetKeyword = preset.get();
    m.condition = reinterpret_cast<CFDictionaryRef>(notADictionary.get());
    EXPECT_EQ(send(kCKAVULCGetPresetDatasMessage, m), -50);
    EXPECT_EQ(m.preset, nullptr);
}

TEST_F(PresetsMenusAndDiscPublisher, GroupedMediaAreTheOtherMembersOfTheGroup) {
    const void* context = printDialogContext();
    Strings grouped;
    bool isNull = false;
    EXPECT_EQ(groupedMedia(context, "2", grouped, isNull), 0);
    // The media asked about is left out of its own answer: 2 gives 3, and 1 gives 20.
    EXPECT_EQ(grouped, (Strings{"3"}));
    EXPECT_EQ(groupedMedia(context, "1", grouped, isNull), 0);
    EXPECT_EQ(grouped, (Strings{"20"}));
    // No group is not an error: the status is 0 and the array NULL, whereas a NULL media is
    // refused with -50.
    EXPECT_EQ(groupedMedia(context, "99", grouped, isNull), 0) << "a media without a group";
    EXPECT_TRUE(isNull);
    EXPECT_EQ(groupedMedia(context, nullptr, grouped, isNull), -50);
}

TEST_F(PresetsMenusAndDiscPublisher, MenusComeFromThePluginAndStartAtChoiceZero) {
    const void* context = printDialogContext();
    auto m = messageFor<CKAVULCGetHierarchizedMenuInfoMessage>(context);
    const cf::Ref<CFStringRef> media = cf::string("QARN_Medi");
    m.keyword = media.get();
    ASSERT_EQ(send(kCKAVULCGetHierarchizedMenuInfoMessage, m), 0);
    EXPECT_EQ(m.header.outputFlag, 1);
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(m.menu, cf::string("DataID").get())), "QARN_Medi");
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(m.menu, cf::string("DataValue").get())), "0");
    EXPECT_EQ(cf::count(cf::get<CFArrayRef>(m.menu, cf::string("SubItems").get())), 3);
    // The checks above read out of m.menu, so the release comes after them.
    releaseOnce(kCKAVULCGetHierarchizedMenuInfoMessage, m, {m.menu});

    // An option without a menu line: the root alone.
    auto plain = messageFor<CKAVULCGetHierarchizedMenuInfoMessage>(context);
    const cf::Ref<CFStringRef> quality = cf::string("QARN_PrintQuality");
    plain.keyword = quality.get();
    ASSERT_EQ(send(kCKAVULCGetHierarchizedMenuInfoMessage, plain), 0);
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(plain.menu, cf::string("DataValue").get())), "0");
    // The key is absent rather than holding an empty array, so a reader must expect NULL here.
    EXPECT_EQ(cf::get<CFArrayRef>(plain.menu, cf::string("SubItems").get()), nullptr);
    releaseOnce(kCKAVULCGetHierarchizedMenuInfoMessage, plain, {plain.menu});

    // No keyword is filled in, which is refused, and there is no output to release.
    auto none = messageFor<CKAVULCGetHierarchizedMenuInfoMessage>(context);
    EXPECT_EQ(send(kCKAVULCGetHierarchizedMenuInfoMessage, none), -50);
    EXPECT_EQ(none.header.outputFlag, 0);
}

TEST_F(PresetsMenusAndDiscPublisher, LanguageAndMarketOfThePPD) {
    const void* context = printDialogContext();
    auto m = messageFor<CKAVULCGetCurrentCupsLanguageAndMarketMessage>(context);
    ASSERT_EQ(send(kCKAVULCGetCurrentCupsLanguageAndMarketMessage, m), 0);
    EXPECT_EQ(m.header.outputFlag, 1);
    EXPECT_EQ(cf::utf8(m.language), "en");
    // The market is the PPD's own line, as libcups reads it.
    ppd_file_t* ppd = ppdOpenFile(samplePPDPath().c_str());
    ASSERT_NE(ppd, nullptr);
    // A null spec makes libcups match the attribute by name alone.
    ppd_attr_t* market = ppdFindAttr(ppd, "QARNMarket", nullptr);
    // The sample may have no such line or no value on it; the message must then give NULL, not an
    // empty string.
    if (market && market->value) {
        EXPECT_EQ(cf::utf8(m.market), market->value);
    } else {
        EXPECT_EQ(m.market, nullptr);
    }
    // The attribute and its value belong to the opened PPD, so it is closed only after the
    // comparison.
    ppdClose(ppd);
    releaseOnce(kCKAVULCGetCurrentCupsLanguageAndMarketMessage, m, {m.language, m.market});
}

TEST_F(PresetsMenusAndDiscPublisher, OnlyADiscPublisherHasUtilityPreferences) {
    std::map<std::string, std::int32_t> sample;
    EXPECT_EQ(preferences(printDialogContext(), sample), -50);
    EXPECT_TRUE(sample.empty());

    std::map<std::string, std::int32_t> disc;
    EXPECT_EQ(preferences(discPublisherContext(), disc), 0);
    // Whole maps are compared, so an extra or missing preference fails as well as a wrong number.
    EXPECT_EQ(disc, (std::map<std::string, std::int32_t>{
                        {"ulPubMode", 0}, {"ulStacker1Setting", 11}, {"ulStacker2Setting", 12}, {"ulDPType", 4}}));
}

TEST_F(PresetsMenusAndDiscPublisher, SupplyStackerCaptionsNameTheDiscType) {
    const void* context = discPublisherContext();
    // Values seeded before the preferences: publish mode "1" and stacker 1's
    // "13"; publish mode 0 names stacker 1's type for supply stacker 1.
    ASSERT_EQ(setData(context, "QARN_PubM", "0"), 0);
    EXPECT_EQ(caption(context, "QARN_SuSt", "1"), "Stacker 1 (BD-R Printable)");
    // With no type name for this stacker the placeholder is filled with empty text, and the
    // parentheses stay.
    EXPECT_EQ(caption(context, "QARN_SuSt", "2"), "Stacker 2 ()");
    EXPECT_EQ(caption(context, "QARN_DiT1", "11"), "CD-R");
    // 3601 gives the plain captions.
    auto m = messageFor<CKAVULCGetLocalizeStringMessage>(context);
    const cf::Ref<CFStringRef> k = cf::string("QARN_SuSt");
    m.keyword = k.get();
    ASSERT_EQ(send(kCKAVULCGetLocalizeStringMessage, m), 0);
    // The placeholder is still in place here, while the caption read above has "BD-R Printable"
    // filled in. A missing key would give an empty string and a plain mismatch, not an exception.
    EXPECT_EQ(strings(m.captions)["1"], "Stacker 1 (%@)");
    releaseOnce(kCKAVULCGetLocalizeStringMessage, m, {m.captions});
}

}  // namespace
}  // namespace client
