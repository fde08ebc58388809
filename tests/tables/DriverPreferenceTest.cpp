// DriverPreferenceTest.cpp - the driver preference, from its file and from
// the PPD's attributes.
#include "TablesTestSupport.hpp"

#include "resources/CKAVULCDriverPreference.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <map>
#include <memory>
#include <vector>

using namespace tablestest;

namespace {

// The queue's PPD attributes, as the data manager's adapter answers them.
class FakePPDAttributes : public CKAVULCDriverPreferenceAttributeSource {
public:
    explicit FakePPDAttributes(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    // A missing keyword answers null, which the preference treats differently from a value without
    // digits: no attribute is kParamErr, while "none" counts as the number 0.
    cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) const override {
        auto found = values_.find(cf::utf8(keyword));
        return found == values_.end() ? nullptr : cf::string(found->second);
    }

private:
    std::map<std::string, std::string> values_;
};

// Reads the number through the same conversion the tables use and gives no value when there is
// none, so a comparison with an expected integer fails instead of reading a wrong type.
std::optional<std::int64_t> integerOf(CFTypeRef value) { return table_value::integerValue(value); }

class DriverPreferenceTest : public TablesTest {
protected:
    // The identifier goes into the file name as it stands. A second call with the same identifier
    // replaces the body, which lets a loop over cases reuse one name.
    void writePreference(const std::string& id, const std::string& body) {
        write(std::string(kPreferenceFolder) + "/com.zanvo.tolvane." + id + ".dp.plist", plist(body));
    }
    cf::Ref<CKAVULCDriverPreference*> fromFile(const std::string& body) {
        writePreference("PX770", body);
        auto preference = cf::make<CKAVULCDriverPreference>();
        // EXPECT is used because ASSERT cannot return from a function with a result. A failed load
        // is reported here and the test goes on with the preference as it is.
        EXPECT_EQ(preference->loadDriverPreference(str("PX770").get(), nullptr), kNoErr);
        return preference;
    }
    // The preference holds the adapter without owning it; the fixture keeps
    // each one alive for the test.
    cf::Ref<CKAVULCDriverPreference*> fromPPD(std::map<std::string, std::string> attributes) {
        auto preference = cf::make<CKAVULCDriverPreference>();
        // The adapter is stored before the load, so the pointer passed on the next line refers to
        // an object that the fixture already owns.
        adapters_.push_back(std::make_unique<FakePPDAttributes>(std::move(attributes)));
        EXPECT_EQ(preference->loadDriverPreference(str("PX770").get(), adapters_.back().get()), kNoErr);
        return preference;
    }

private:
    // Holding pointers keeps the adapters at fixed addresses when the vector grows, as it does in
    // a test that calls fromPPD more than once.
    std::vector<std::unique_ptr<FakePPDAttributes>> adapters_;
};

// Values come back in different forms: the ink set as a number, the ink selector as a string, and
// the unit states as untyped objects that integerOf converts.
TEST_F(DriverPreferenceTest, SampleFileAnswersEveryValue) {
    copySampleTree();
    auto preference = cf::make<CKAVULCDriverPreference>();
    ASSERT_EQ(preference->loadDriverPreference(str("PX770").get(), nullptr), kNoErr);
    cf::Ref<CFNumberRef> number;
    ASSERT_EQ(preference->currentInkSet(number), kNoErr);
    EXPECT_EQ(integerOf(number.get()), 1);
    cf::Ref<CFStringRef> selector;
    ASSERT_EQ(preference->currentInkSelector(selector), kNoErr);
    EXPECT_EQ(cf::utf8(selector.get()), "2");
    cf::Ref<CFTypeRef> value;
    ASSERT_EQ(preference->doubleSideUnitState(value), kNoErr);
    EXPECT_EQ(integerOf(value.get()), 1);
    ASSERT_EQ(preference->HDDOptionUnitState(value), kNoErr);
    EXPECT_EQ(integerOf(value.get()), 0);
    ASSERT_EQ(preference->autoFeedCondition(value), kNoErr);
    EXPECT_EQ(integerOf(value.get()), 1);
    ASSERT_EQ(preference->printerURI(value), kNoErr);
    // A reverse search limited to position 0 tests for a prefix, so the rest of the printer's
    // address may change with the sample file.
    EXPECT_EQ(cf::utf8(cf::as<CFStringRef>(value.get())).rfind("usb://Zanvo/", 0), 0u);
    ASSERT_EQ(preference->autoCutter(number), kNoErr);
    EXPECT_EQ(integerOf(number.get()), 0);
}

TEST_F(DriverPreferenceTest, InkSetAndInkSelectorFromTheFile) {
    struct Case {
        const char* body;
        std::optional<std::int64_t> inkSet;  // none: -50 and the out value kept
        const char* inkSelector;             // null: -50 and the out value kept
    };
    // An ink set of 0 is raised to 1, 3 stays 3, and the string "4" is read as the number 4, but
    // an array is refused. The selector has no such lower bound: 0 counts as missing, while 2 is
    // answered as the string "2".
    const Case cases[] = {
        {"<dict><key>InkSetNumCur</key><integer>0</integer><key>InkSelectorNumCur</key><integer>0</integer></dict>", 1,
         nullptr},
        {"<dict><key>InkSetNumCur</key><integer>3</integer><key>InkSelectorNumCur</key><integer>2</integer></dict>", 3,
         "2"},
        {"<dict><key>InkSetNumCur</key><string>4</string></dict>", 4, nullptr},
        {"<dict><key>InkSetNumCur</key><array/></dict>", std::nullopt, nullptr},
        {"<dict/>", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto preference = fromFile(c.body);
        // 77 and "kept" occur in no row, so finding them afterwards proves that a failing call
        // left the out value alone.
        cf::Ref<CFNumberRef> inkSet = cf::number(std::int32_t{77});
        const OSStatus inkSetStatus = preference->currentInkSet(inkSet);
        EXPECT_EQ(inkSetStatus, c.inkSet ? kNoErr : kParamErr);
        EXPECT_EQ(integerOf(inkSet.get()), c.inkSet ? *c.inkSet : 77);
        cf::Ref<CFStringRef> selector = str("kept");
        EXPECT_EQ(preference->currentInkSelector(selector), c.inkSelector ? kNoErr : kParamErr);
        EXPECT_EQ(cf::utf8(selector.get()), c.inkSelector ? c.inkSelector : "kept");
    }
}

// The unit state and the URI behave unlike the two ink getters when read from a file: on a missing
// key they empty the out value as well as failing. It is filled again before the second call,
// since the first has cleared it.
TEST_F(DriverPreferenceTest, MissingFileValuesClearTheOutValue) {
    auto preference = fromFile("<dict><key>InkSetNumCur</key><integer>1</integer></dict>");
    cf::Ref<CFTypeRef> value = str("old");
    EXPECT_EQ(preference->doubleSideUnitState(value), kParamErr);
    EXPECT_FALSE(value);
    value = str("old");
    EXPECT_EQ(preference->printerURI(value), kParamErr);
    EXPECT_FALSE(value);
}

TEST_F(DriverPreferenceTest, PPDAttributesAnswerInPlaceOfTheFile) {
    // The file exists and says otherwise: with a PPD it is never read.
    writePreference("PX770",
                    "<dict><key>InkSetNumCur</key><integer>5</integer><key>InkSelectorNumCur</key><integer>2</integer>"
                    "<key>AutoFeedCondition</key><integer>1</integer><key>Printer URI</key><string>usb://x</string>"
                    "<key>DoubleSideUnitState</key><integer>9</integer></dict>");
    auto preference =
        fromPPD({{"QARNInkSetNumCur", "3"}, {"QARNDoubleSideUnitState", "1 unit"}, {"QARNHDDOptionUnitState", "none"}});
    // No dictionary is held when attributes are given, which shows that the file was not loaded,
    // beyond the answers merely differing.
    EXPECT_FALSE(preference->driverPreferenceData());
    cf::Ref<CFNumberRef> inkSet;
    ASSERT_EQ(preference->currentInkSet(inkSet), kNoErr);
    EXPECT_EQ(integerOf(inkSet.get()), 3);
    cf::Ref<CFTypeRef> value;
    ASSERT_EQ(preference->doubleSideUnitState(value), kNoErr);
    EXPECT_EQ(integerOf(value.get()), 1) << "the leading integer of the value string";
    ASSERT_EQ(preference->HDDOptionUnitState(value), kNoErr);
    EXPECT_EQ(integerOf(value.get()), 0) << "no digits give 0";

    cf::Ref<CFStringRef> selector;
    // The file has an entry for each of these three, but the attributes do not. They fail, so a
    // missing attribute does not fall back to the file.
    EXPECT_EQ(preference->currentInkSelector(selector), kParamErr);
    EXPECT_EQ(preference->autoFeedCondition(value), kParamErr);
    EXPECT_EQ(preference->printerURI(value), kParamErr);
}

TEST_F(DriverPreferenceTest, PPDInkSetOfZeroOrNoDigitsIsTheFirstAndMissingAttributesKeepTheOutValue) {
    // "none" has no digits and counts as 0, and an ink set of 0 becomes 1, so both texts end at
    // the same answer as a 0 in the file.
    for (const char* text : {"0", "none"}) {
        cf::Ref<CFNumberRef> inkSet;
        ASSERT_EQ(fromPPD({{"QARNInkSetNumCur", text}})->currentInkSet(inkSet), kNoErr);
        EXPECT_EQ(integerOf(inkSet.get()), 1) << text;
    }
    auto preference = fromPPD({});
    cf::Ref<CFNumberRef> inkSet = cf::number(std::int32_t{8});
    EXPECT_EQ(preference->currentInkSet(inkSet), kParamErr);
    EXPECT_EQ(integerOf(inkSet.get()), 8);
    // Here the out value survives the failure, whereas the same getter clears it when the values
    // come from a file. Code that reuses an out value has to allow for both.
    cf::Ref<CFTypeRef> state = str("kept");
    EXPECT_EQ(preference->doubleSideUnitState(state), kParamErr);
    EXPECT_EQ(cf::utf8(cf::as<CFStringRef>(state.get())), "kept");
}

// One object goes through three failures in turn: no file, a dictionary that is cut off, and no
// identifier. None of them leaves data behind from the broken file.
TEST_F(DriverPreferenceTest, MissingOrBrokenFileFailsTheLoad) {
    auto preference = cf::make<CKAVULCDriverPreference>();
    EXPECT_EQ(preference->loadDriverPreference(str("PX770").get(), nullptr), kParamErr);
    writePreference("PX770", "<dict><key>InkSetNumCur</key>");
    EXPECT_EQ(preference->loadDriverPreference(str("PX770").get(), nullptr), kParamErr);
    EXPECT_FALSE(preference->driverPreferenceData());
    EXPECT_EQ(preference->loadDriverPreference(nullptr, nullptr), kParamErr);
}

// The file is the one others install under the name the identifier gives:
// no mapping as for the global setting, a "/" is a missing file.
TEST_F(DriverPreferenceTest, IdentifiersThatWouldLeaveTheFolderAnswerParamErr) {
    // "com.zanvo.tolvane./../../x.dp.plist" would reach this planted file.
    write("Library/Caches/Zanvo/x.dp.plist", plist("<dict><key>InkSetNumCur</key><integer>3</integer></dict>"));
    // This file has the name that "a/b" would get under the global setting's escaping. The load of
    // "a/b" must still fail, which shows that no escaping happens here.
    write(std::string(kPreferenceFolder) + "/com.zanvo.tolvane.a%2Fb.dp.plist",
          plist("<dict><key>InkSetNumCur</key><integer>3</integer></dict>"));
    // Appending the character makes the NUL part of the string and its length; a C string would
    // end before it.
    const std::u16string withNul = std::u16string(u"PX770") + u'\0';
    for (const auto& id : {str("/../../x"), str(".."), str("a/b"), cf::string(withNul)}) {
        auto preference = cf::make<CKAVULCDriverPreference>();
        EXPECT_EQ(preference->loadDriverPreference(id.get(), nullptr), kParamErr) << cf::utf8(id.get());
        EXPECT_FALSE(preference->driverPreferenceData());
    }
}

}  // namespace
