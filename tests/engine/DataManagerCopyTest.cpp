// A data manager copied from another context's: what it shares with its
// source, what it builds anew, where the shared paper size table points, and
// the copies that fail.
#include "DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dm_test;

constexpr char kDriverPreferenceFile[] = "Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PX770.dp.plist";

// Holds the ink set alone, as the one value these tests change between building the source and
// copying it.
std::string driverPreference(int inkSet) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>InkSetNumCur</key><integer>" + std::to_string(inkSet) + "</integer>\n"
           "</dict>\n</plist>\n";
}

// Source and copy get separate system objects but share one services object, so the calls of both
// set-ups are counted together.
class DataManagerCopyTest : public SampleTree {
protected:
    // The source, as the first opener context of the printer builds it.
    void buildSource() {
        OSStatus status = kNoErr;
        source_ = setUp(sourceSystem_, services_, status);
        ASSERT_EQ(status, kNoErr);
    }
    // Returns an empty reference when the copy fails; the status is optional for tests that check
    // just the result.
    cf::Ref<CKAVULCDataManager*> copy(OSStatus* status = nullptr) {
        return CKAVULCDataManager::initWithDataManager(source_.get(), &copySystem_, status);
    }
    std::string defaultChoiceOf(CKAVULCDataManager& dm, const char* keyword) {
        CKAVULCPPDOption* option = dm.ppdOptionManager()->ppdOptionForKeyword(str(keyword).get());
        // A missing option gets its own text, so it cannot be mistaken for an option whose default
        // is none.
        return option ? text(option->defaultChoice()) : "<no option>";
    }

    TestServices services_;
    TestSystem sourceSystem_{2};
    // A system object of another kind: the copy's kind is still the source's.
    TestSystem copySystem_{3};
    // Declared last and therefore destroyed first, while the services and system objects that it
    // was built with still exist.
    cf::Ref<CKAVULCDataManager*> source_;
};

// The getters are compared as pointers, so equality means the very same object and not an equal
// one.
TEST_F(DataManagerCopyTest, WithTheSameInkSetTheParsedSourcesAreTheSourcesOwn) {
    buildSource();
    auto dm = copy();
    ASSERT_TRUE(dm);
    const CKAVULCDataManager& s = *source_.get();
    EXPECT_EQ(dm->ppdFileType(), s.ppdFileType());
    EXPECT_EQ(dm->convertTable(), s.convertTable());
    EXPECT_EQ(dm->commandData(), s.commandData());
    EXPECT_EQ(dm->commandSpec(), s.commandSpec());
    EXPECT_EQ(dm->dataManagerCommonInfo(), s.dataManagerCommonInfo());
    EXPECT_EQ(dm->connectiveMediaSpecInfoManager(), s.connectiveMediaSpecInfoManager());
    EXPECT_EQ(dm->dataManagerWrapperBundle(), s.dataManagerWrapperBundle());
    EXPECT_EQ(dm->paperSourceManager(), s.paperSourceManager());
    EXPECT_EQ(dm->machinePluginType(), s.machinePluginType());
    EXPECT_EQ(dm->systemDataConditionManager(), s.systemDataConditionManager());
    EXPECT_EQ(dm->ppdOptionManager(), s.ppdOptionManager());
    EXPECT_EQ(dm->supportPrintersList(), s.supportPrintersList());
    // Checked first, because two missing tables would also compare equal.
    ASSERT_NE(s.paperSizeTable(), nullptr);
    EXPECT_EQ(dm->paperSizeTable(), s.paperSizeTable());

    // Its own stores and context-bound members.
    EXPECT_NE(dm->dataValueManager(), nullptr);
    EXPECT_NE(dm->dataValueManager(), s.dataValueManager());
    EXPECT_NE(dm->previousDataValueManager(), s.previousDataValueManager());
    EXPECT_NE(dm->dataRangeManager(), s.dataRangeManager());
    EXPECT_NE(dm->driverPreference(), s.driverPreference());
    EXPECT_NE(dm->printerInfo(), s.printerInfo());
    EXPECT_NE(dm->globalSetting(), nullptr);
    EXPECT_NE(dm->globalSetting(), s.globalSetting());
    EXPECT_EQ(dm->attributeAnalyzeManager(), copySystem_.attributeAnalyzeManager());

    EXPECT_EQ(dm->printerID(), copySystem_.printerID()) << "the system object's own string";
    EXPECT_EQ(dm->clientInfo(), 2) << "the kind is the source's, not the system object's";
    EXPECT_EQ(dm->pdeVersion(), s.pdeVersion());
    EXPECT_FALSE(dm->paperSettingsDecisioner());
    EXPECT_FALSE(dm->printRollSwitchDecisioner());
    // One call came from building the source and one from the copy.
    EXPECT_EQ(services_.initializeCalls, 2) << "the copy computes its own first values";
}

// The copy starts from its own first values, so it reads "Standard" while the source holds "High".
// Setting "Draft" on the copy then leaves the source at "High", which shows the separation in both
// directions.
TEST_F(DataManagerCopyTest, TheCopyKeepsNoValueTheSourceSetSince) {
    buildSource();
    ASSERT_EQ(source_->setDataValueToDataManager(str("High").get(), str("QARN_PrintQuality").get()), kNoErr);
    auto dm = copy();
    ASSERT_TRUE(dm);
    EXPECT_EQ(text(dm->dataValueForKeyword(str("QARN_PrintQuality").get())), "Standard");
    ASSERT_EQ(dm->setDataValueToDataManager(str("Draft").get(), str("QARN_PrintQuality").get()), kNoErr);
    EXPECT_EQ(text(source_->dataValueForKeyword(str("QARN_PrintQuality").get())), "High");
}

// Below AppKit 1038.0 the opener reads its ink set from the preference file:
// a new ink set there means another plug-in and another merge.
TEST_F(DataManagerCopyTest, AChangedInkSetOpensThePluginAndMergesAnew) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1037.9");
    write(kDriverPreferenceFile, driverPreference(1));
    // The order matters: the source must be built while the file says 1, and the file must say 2
    // before the copy is made.
    buildSource();
    write(kDriverPreferenceFile, driverPreference(2));
    auto dm = copy();
    ASSERT_TRUE(dm);
    EXPECT_NE(text(dm->inkSetNumber()), text(source_->inkSetNumber()));
    // What does not depend on the ink set is still shared, while the plug-in and everything merged
    // with it is new.
    EXPECT_EQ(dm->ppdFileType(), source_->ppdFileType());
    EXPECT_EQ(dm->dataManagerCommonInfo(), source_->dataManagerCommonInfo());
    EXPECT_NE(dm->machinePluginType(), nullptr);
    EXPECT_NE(dm->machinePluginType(), source_->machinePluginType());
    EXPECT_NE(dm->ppdOptionManager(), source_->ppdOptionManager());
    EXPECT_NE(dm->paperSourceManager(), source_->paperSourceManager());
    EXPECT_NE(dm->systemDataConditionManager(), source_->systemDataConditionManager());
    EXPECT_NE(dm->paperSizeTable(), source_->paperSizeTable());
    // The new plug-in may leave the copy without a size table. If there is one, it belongs to the
    // copy.
    if (dm->paperSizeTable()) {
        EXPECT_EQ(dm->paperSizeTable()->dataManager(), dm.get());
    }
    // The copy did not take over the source's table here, so that table still names the source.
    EXPECT_EQ(source_->paperSizeTable()->dataManager(), source_.get());
}

// The unit option's default is the source's: the copy takes the locale's
// unit as its own unit only.
TEST_F(DataManagerCopyTest, AChangedLocaleLeavesTheSharedUnitDefault) {
    buildSource();
    ASSERT_EQ(defaultChoiceOf(*source_.get(), "QARN_OSMsmUnt"), "0");
    // The locale changes after the source was built, so just the copy sees inches. The shared
    // option's default stays "0", since changing it would change the source as well.
    ScopedEnvironment inches("CDM_METRIC", "0");
    auto dm = copy();
    ASSERT_TRUE(dm);
    EXPECT_EQ(text(dm->measurementUnit()), "Inches");
    EXPECT_EQ(text(source_->measurementUnit()), "Centimeters");
    EXPECT_EQ(defaultChoiceOf(*dm.get(), "QARN_OSMsmUnt"), "0");
    EXPECT_TRUE(services_.valuesSetFor("QARN_OSMsmUnt").size() == 1) << "only the source's set-up set the unit";
}

// A copy that shares the table makes itself the table's data manager. The table must let go of
// that name when the copy dies, or it would point at a destroyed object.
TEST_F(DataManagerCopyTest, TheSharedTableNamesTheCopyAndNoDeadDataManager) {
    buildSource();
    CKAVULCPaperSizeTable* table = source_->paperSizeTable();
    ASSERT_NE(table, nullptr);
    {
        // The inner block ends the copy's life while the source goes on. Afterwards the table
        // names nobody; it does not return to the source.
        auto dm = copy();
        ASSERT_TRUE(dm);
        EXPECT_EQ(table->dataManager(), dm.get());
    }
    EXPECT_EQ(table->dataManager(), nullptr) << "the copy died while its source lives";

    // The other order: the source dies first, the copy keeps the table.
    auto dm = copy();
    ASSERT_TRUE(dm);
    // This extra reference keeps the PPD object alive for the comparison below, whatever the
    // source releases when it goes.
    cf::Ref<CKAVULCPPDFileType*> ppd = cf::retain(source_->ppdFileType());
    // Drops the source. The table and the parsed PPD have to outlive it through the copy, and the
    // dying source must not clear the table's link, which names the copy by now.
    source_ = nullptr;
    EXPECT_EQ(dm->paperSizeTable(), table);
    EXPECT_EQ(table->dataManager(), dm.get());
    EXPECT_EQ(dm->ppdFileType(), ppd.get());
    EXPECT_EQ(text(dm->dataValueForKeyword(str("QARN_PrintQuality").get())), "Standard");
}

// Three ways to fail: no source, no system object, and an error from the first values. The first
// two give kParamErr, and the last passes its own status on unchanged.
TEST_F(DataManagerCopyTest, AFailedCopyIsNone) {
    OSStatus status = kNoErr;
    EXPECT_FALSE(CKAVULCDataManager::initWithDataManager(nullptr, &copySystem_, &status));
    EXPECT_EQ(status, kParamErr);

    buildSource();
    // A manager made without any set-up, so that the call reports its status directly instead of
    // returning an empty reference.
    auto bare = cf::make<CKAVULCDataManager>();
    EXPECT_EQ(bare->setDataManager(source_.get(), nullptr), kParamErr);

    // Set after the source was built, so that the error strikes the copy alone and at a late step,
    // when the shared table already names the copy.
    services_.initializeStatus = -108;
    EXPECT_FALSE(copy(&status));
    EXPECT_EQ(status, -108);
    EXPECT_EQ(source_->paperSizeTable()->dataManager(), source_.get())
        << "a copy that failed after taking the table over gives it back";
}

}  // namespace
