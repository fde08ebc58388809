// DataManagerSetupTest.cpp - the full set-up on the sample model for every
// client kind: which members it makes, the version and system thresholds,
// and where each failing source stops it.
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCDriverPreference.hpp"

#include <PrintCore/PrintCore.h>

namespace dm_test {
namespace {

// Gives each parameterized test a readable suffix, so client kind 3 shows up as Converter instead
// of an index. The kind is used directly as the array index: a kind added to the instantiation
// below needs its name added here, at the matching position.
std::string kindName(const ::testing::TestParamInfo<std::int32_t>& info) {
    static const char* const kNames[] = {"Neutral", "PrintDialog", "Opener", "Converter"};
    return kNames[info.param];
}

class SetUpOnSample : public SampleTree, public ::testing::WithParamInterface<std::int32_t> {};

// Every member the invariants name, per client kind.
TEST_P(SetUpOnSample, MakesTheMembersOfItsClientKind) {
    const std::int32_t kind = GetParam();
    TestSystem system(kind);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    // Fatal on purpose: the checks below call through members that exist only after a complete
    // set-up.
    ASSERT_EQ(status, kNoErr);

    EXPECT_TRUE(dm->dataValueManager());
    EXPECT_TRUE(dm->previousDataValueManager());
    EXPECT_TRUE(dm->dataRangeManager());
    EXPECT_TRUE(dm->machinePluginType());
    EXPECT_TRUE(dm->ppdOptionManager());
    EXPECT_TRUE(dm->dataManagerCommonInfo());
    EXPECT_TRUE(dm->systemDataConditionManager());
    EXPECT_TRUE(dm->connectiveMediaSpecInfoManager());
    EXPECT_TRUE(dm->supportPrintersList());
    EXPECT_TRUE(dm->printerInfo());
    EXPECT_TRUE(dm->convertTable());
    EXPECT_TRUE(dm->commandData());
    EXPECT_TRUE(dm->commandSpec());
    EXPECT_TRUE(dm->paperSourceManager());
    EXPECT_TRUE(dm->dataManagerWrapperBundle());
    EXPECT_TRUE(dm->presetDataKeywordManager());
    EXPECT_TRUE(dm->driverPreference());
    EXPECT_TRUE(dm->paperSizeTable());
    EXPECT_TRUE(dm->originalPaperSource());
    // Only the print dialog (1) and the opener (2) get a global setting; kinds 0 and 3 must be
    // without one.
    EXPECT_EQ(dm->globalSetting() != nullptr, kind == 1 || kind == 2);
    // Compared by address: the data manager uses the system's own analyzer and does not make
    // another.
    EXPECT_EQ(dm->attributeAnalyzeManager(), system.attributeAnalyzeManager());
    EXPECT_EQ(text(dm->printerID()), kQueueName);
    EXPECT_EQ(dm->clientInfo(), kind);
    // Not on the sample: no automatic media, no disc publisher; made later.
    EXPECT_FALSE(dm->paperSettingsDecisioner());
    EXPECT_FALSE(dm->rkfPreferenceManager());
    EXPECT_FALSE(dm->userMediaCoordinator());
    EXPECT_FALSE(dm->printerStatusDataManager());
    EXPECT_FALSE(dm->printRollSwitchDecisioner());

    // The same number that the version test below gets from a plug-in named PX770Plugin12.plugin.
    EXPECT_EQ(dm->pdeVersion(), 12);
    EXPECT_EQ(text(dm->measurementUnit()), "Centimeters");
    EXPECT_EQ(dm->paperSizeTable()->dataManager(), dm.get());
    // The counters show that one set-up runs each of these two computations exactly once.
    EXPECT_EQ(services.initializeCalls, 1);
    EXPECT_EQ(services.outputCustomPaperCalls, 1);
}

// From AppKit 1038.0 the print dialog extension and the opener read the
// PPD; the others read the preference file, whose ink selector 2 then
// reaches the setter.
TEST_P(SetUpOnSample, DriverPreferenceSourceAndInkSelectorFollowTheClientKind) {
    const std::int32_t kind = GetParam();
    const bool readsPPD = kind == 1 || kind == 2;
    // The two versions sit on either side of the threshold, so each client kind is tried just
    // below it and exactly on it.
    for (const char* version : {"1037.9", "1038.0"}) {
        SCOPED_TRACE(version);
        // Must stand before the set-up, so that the chosen version is already in force when the
        // set-up runs.
        ScopedEnvironment appKit("CDM_APPKIT_VERSION", version);
        TestSystem system(kind);
        TestServices services;
        OSStatus status;
        auto dm = setUp(system, services, status);
        ASSERT_EQ(status, kNoErr);
        // Kind 1 at 1038.0 takes the PPD, so the preference holds a PPD and no ink selector is
        // stored. Kind 1 at 1037.9, or kind 3 at either version, reads the file, and the setter
        // gets "2" once.
        const bool takesPPD = readsPPD && std::string(version) == "1038.0";
        ASSERT_TRUE(dm->driverPreference());
        EXPECT_EQ(dm->driverPreference()->ppdFileType() != nullptr, takesPPD);
        EXPECT_EQ(services.valuesSetFor("QARN_MeInSeNm"),
                  takesPPD ? std::vector<std::string>{} : std::vector<std::string>{"2"});
    }
}

// The values are the client kinds handed to TestSystem, and they have to stay within the range of
// names that kindName knows.
INSTANTIATE_TEST_SUITE_P(ClientKinds, SetUpOnSample, ::testing::Values(0, 1, 2, 3), kindName);

class SetUpThresholds : public SampleTree {};

// The paper-list function only for versions 2 and 12 from AppKit 1138.0.
TEST_F(SetUpThresholds, PaperListFunctionOnlyForVersionsTwoAndTwelveFromAppKit1138) {
    struct Case {
        const char* plugin;
        const char* appKit;
        std::int32_t version;
        bool looksUp;
    };
    // Versions 12 and 2 are each tried at 1138.0 and just below it. Versions 1 and 0 get a much
    // later AppKit, which shows that a new system alone does not bring the function. The name
    // without an extension shows that the version does not depend on ".plugin" being there.
    const Case cases[] = {
        {"PX770Plugin12.plugin", "1138.0", 12, true},  {"PX770Plugin12.plugin", "1137.9", 12, false},
        {"PX770Plugin02.plugin", "1138.0", 2, true},   {"PX770Plugin02.plugin", "1137.9", 2, false},
        {"PX770Plugin01.plugin", "2487.0", 1, false},  {"PX770Other.plugin", "2487.0", 0, false},
        {"PX770Plugin12", "2487.0", 12, true},
        // A bundle's path may end in "/".
        {"PX770Plugin12.plugin/", "1138.0", 12, true}, {"PX770Plugin02.plugin/", "1138.0", 2, true},
        {"PX770Plugin01.plugin//", "2487.0", 1, false}, {"PX770Other.plugin/", "2487.0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.appKit);
        // Each pass edits the PPD the previous pass left behind. That works because the pattern
        // matches letters, digits, dots and slashes up to the closing quote, which covers the
        // names in the table. A case whose name holds another character, such as a hyphen, would
        // leave the next pass nothing to replace.
        editPPD("PDEs/[A-Za-z0-9./]*\"", std::string("PDEs/") + c.plugin + "\"");
        ScopedEnvironment appKit("CDM_APPKIT_VERSION", c.appKit);
        TestSystem system(1);
        TestServices services;
        OSStatus status;
        auto dm = setUp(system, services, status);
        ASSERT_EQ(status, kNoErr);
        EXPECT_EQ(dm->pdeVersion(), c.version);
        EXPECT_EQ(dm->pmPrinterCreatePaperInfoListForMenu() != nullptr, c.looksUp);
        if (c.looksUp) {
            // The pointer the set-up found must be the very function this test links against, not
            // merely something that is not null.
            EXPECT_EQ(dm->pmPrinterCreatePaperInfoListForMenu(), &PMPrinterCreatePaperInfoListForMenu);
        }
    }
}

TEST_F(SetUpThresholds, NoDialogExtensionLeavesVersionZero) {
    // The pattern takes the whole line with its line break. A PPD without the extension is no
    // error: the set-up completes, and version 0 rules out the paper-list function.
    editPPD("\\*APDialogExtension:[^\n]*\n", "");
    TestSystem system(1);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    ASSERT_EQ(status, kNoErr);
    EXPECT_EQ(dm->pdeVersion(), 0);
    EXPECT_FALSE(dm->pmPrinterCreatePaperInfoListForMenu());
}

TEST_F(SetUpThresholds, MeasurementUnitOptionFollowsTheLocale) {
    for (const char* metric : {"1", "0"}) {
        SCOPED_TRACE(metric);
        ScopedEnvironment locale("CDM_METRIC", metric);
        TestSystem system(3);
        TestServices services;
        OSStatus status;
        auto dm = setUp(system, services, status);
        ASSERT_EQ(status, kNoErr);
        // The choice runs opposite to the locale flag: metric "1" gives choice "0" and
        // Centimeters, metric "0" gives choice "1" and Inches.
        const std::string choice = std::string(metric) == "1" ? "0" : "1";
        EXPECT_EQ(text(dm->measurementUnit()), choice == "0" ? "Centimeters" : "Inches");
        // The choice has to arrive in two places, once through the value setter and once as the
        // default choice of the PPD option, and both must agree with the unit.
        EXPECT_EQ(services.valuesSetFor("QARN_OSMsmUnt"), std::vector<std::string>{choice});
        auto* option = dm->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_OSMsmUnt"));
        ASSERT_TRUE(option);
        EXPECT_EQ(text(option->defaultChoice()), choice);
    }
}

// Where a source that fails stops the set-up, and what it made before.
class SetUpFailures : public SampleTree {
protected:
    // Runs one set-up and keeps its data manager even when it fails, so a test can tell from the
    // members present how far it came. Edits to the tree must come before this call. The default
    // kind is the converter, which needs no printer, so a failure comes from what the test
    // changed.
    OSStatus run(std::int32_t kind = 3) {
        TestSystem system(kind);
        dm_ = setUp(system, services_, status_);
        return status_;
    }
    // Declared before dm_, so it is destroyed after it: the data manager goes first, then the
    // services its ties were taken from.
    TestServices services_;
    OSStatus status_ = kNoErr;
    cf::Ref<CKAVULCDataManager*> dm_;
};

TEST_F(SetUpFailures, NoDriverBasePathStopsAtThePaperSourceManager) {
    editPPD("\\*QARNDriverBasePath:[^\n]*\n", "");
    EXPECT_EQ(run(), kParamErr);
    EXPECT_TRUE(dm_->dataManagerWrapperBundle());  // step 6 ran
    EXPECT_FALSE(dm_->paperSourceManager());
    // The machine plug-in is made later than the paper source manager, so it must be absent as
    // well.
    EXPECT_FALSE(dm_->machinePluginType());
}

TEST_F(SetUpFailures, NoPreferenceIdentifierSetsUpWithoutADriverPreference) {
    editPPD("\\*QARNPrinterPrefID:[^\n]*\n", "");
    EXPECT_EQ(run(), kNoErr);
    EXPECT_FALSE(dm_->driverPreference());
    // The ink selector comes from the preference file, so without a preference nothing may be
    // stored for it.
    EXPECT_TRUE(services_.valuesSetFor("QARN_MeInSeNm").empty());
}

TEST_F(SetUpFailures, MissingSupportedPrinterListGivesItsStatus) {
    remove(std::string(kSupportBundle) + "/Contents/Resources/SupportPrinter.xml");
    OSStatus status = run();
    // Only failure is required, not a particular code, because the status is the one the loader
    // gives. The option manager, made earlier, stays; the range manager, made later, must be
    // absent.
    EXPECT_NE(status, kNoErr);
    EXPECT_TRUE(dm_->ppdOptionManager());
    EXPECT_FALSE(dm_->supportPrintersList());
    EXPECT_FALSE(dm_->dataRangeManager());
}

// A bundle name that would leave its folder is refused before anything is
// read through it.
TEST_F(SetUpFailures, BundleNameThatLeavesItsFolderReadsNothing) {
    editPPD("\\*QARNMachineBundleName:[^\n]*\n", "*QARNMachineBundleName: \"..\"\n");
    EXPECT_EQ(run(), kParamErr);
    // The same members are absent as when the driver base path is missing, so the set-up stops no
    // later than it does there.
    EXPECT_FALSE(dm_->paperSourceManager());
    EXPECT_FALSE(dm_->machinePluginType());
}

// The production ties stop the set-up at the paper size data manager; the
// steps before it have made their members, the ones after it nothing.
TEST_F(SetUpFailures, ProductionTiesSetUpTheSample) {
    TestSystem system(3);
    auto ppd = openPPD(system);
    ASSERT_TRUE(ppd);
    OSStatus status = kParamErr;
    // No ties are set here, so the set-up runs with those the data manager comes with. `status`
    // starts as kParamErr, so kNoErr proves that the initializer wrote it. The members checked
    // below reach up to the measurement unit, which is made after the preset keywords.
    auto dm = CKAVULCDataManager::initWithPPDFileType(ppd.get(), &system, &status);
    EXPECT_EQ(status, kNoErr);
    ASSERT_TRUE(dm);
    EXPECT_TRUE(dm->paperSizeDataManager());
    EXPECT_TRUE(dm->localizeManager());
    EXPECT_TRUE(dm->presetDataKeywordManager());
    EXPECT_TRUE(dm->measurementUnit());
}

TEST_F(SetUpFailures, FirstComputationFailureStopsBeforeTheDefaults) {
    // A value other than kParamErr, so the expectation shows that this very status is handed
    // through and not replaced by a general one.
    services_.initializeStatus = -108;
    EXPECT_EQ(run(), -108);
    EXPECT_TRUE(services_.valuesSetFor("QARN_MeInSeNm").empty());
}

TEST_F(SetUpFailures, MissingPPDOrSystemGivesParamErr) {
    TestSystem system(3);
    auto ppd = openPPD(system);
    auto dm = cf::make<CKAVULCDataManager>();
    EXPECT_EQ(dm->setPPDFileType(nullptr, &system), kParamErr);
    EXPECT_EQ(dm->setPPDFileType(ppd.get(), nullptr), kParamErr);
    // The second call had a valid PPD, yet none is kept: both arguments are checked before the
    // data manager takes over either.
    EXPECT_FALSE(dm->ppdFileType());
}

// Tables that may fail leave their member absent and the set-up goes on.
TEST_F(SetUpFailures, PaperSizeTableAndOriginalPaperSourceMayFail) {
    // One table is removed and the other made unreadable, so both kinds of failure are covered in
    // a single set-up.
    remove(std::string(kModelFolder) + "/PaperData.xml");
    write(std::string(kModelFolder) + "/OriginalPaperSource.xml", "not a property list");
    EXPECT_EQ(run(), kNoErr);
    EXPECT_FALSE(dm_->paperSizeTable());
}

// A member's set-up run again keeps the member that answers now when it fails.
TEST_F(SetUpFailures, FailingRerunKeepsTheMemberInUse) {
    ASSERT_EQ(run(1), kNoErr);
    struct Rerun {
        const char* name;
        std::string file;
        // Plain function pointers, which is why the lambdas in the table capture nothing and get
        // the data manager as an argument.
        CFTypeRef (*member)(CKAVULCDataManager&);
        OSStatus (*setup)(CKAVULCDataManager&);
    };
    // Each row ties together the file a step reads, the member it makes and the step itself. The
    // three must belong together, or breaking the file would not make that step fail.
    const Rerun reruns[] = {
        {"printer information", std::string(kModelFolder) + "/PrinterInfo.xml",
         [](CKAVULCDataManager& d) { return cf::toCF(d.printerInfo()); },
         [](CKAVULCDataManager& d) { return d.setupPrinterInfo(); }},
        {"conversion table", std::string(kModelFolder) + "/ConvertTable.xml",
         [](CKAVULCDataManager& d) { return cf::toCF(d.convertTable()); },
         [](CKAVULCDataManager& d) { return d.setupConvertTable(); }},
        {"command specification", std::string(kModelFolder) + "/CommandSpec.xml",
         [](CKAVULCDataManager& d) { return cf::toCF(d.commandSpec()); },
         [](CKAVULCDataManager& d) { return d.setupCommandSpec(); }},
        {"supported printers", std::string(kSupportBundle) + "/Contents/Resources/SupportPrinter.xml",
         [](CKAVULCDataManager& d) { return cf::toCF(d.supportPrintersList()); },
         [](CKAVULCDataManager& d) { return d.setupSupportPrintersList(); }},
        {"paper size table", std::string(kModelFolder) + "/PaperData.xml",
         [](CKAVULCDataManager& d) { return cf::toCF(d.paperSizeTable()); },
         [](CKAVULCDataManager& d) { return d.setupPaperSizeTable(); }},
    };
    for (const Rerun& r : reruns) {
        SCOPED_TRACE(r.name);
        CFTypeRef before = r.member(*dm_.get());
        // Needed for the comparison at the end of the pass: if the member were absent from the
        // start, null would equal null and prove nothing.
        ASSERT_TRUE(before);
        // The file exists but breaks off in the middle, so the step gets as far as reading it and
        // fails there. Files broken in earlier passes stay broken, which does no harm because each
        // row has its own.
        write(r.file, "<plist><dict><key>");
        EXPECT_NE(r.setup(*dm_.get()), kNoErr);
        EXPECT_EQ(r.member(*dm_.get()), before);
    }
    // A set-up that succeeds replaces its member.
    CFTypeRef ranges = cf::toCF(dm_->dataRangeManager());
    EXPECT_EQ(dm_->setupDataRangeManager(), kNoErr);
    // The success case is the reverse of the loop above: here a different object must answer
    // afterwards.
    EXPECT_NE(cf::toCF(dm_->dataRangeManager()), ranges);
}

// The later members: the sample's user media option gives a coordinator
// titled by it, each call a new one; a printer status builds a new store,
// and a failing one keeps the store in force.
TEST_F(SetUpFailures, LaterMembersThroughTheProductionTies) {
    ASSERT_EQ(run(1), kNoErr);
    // The first set-up ran on the test's ties; from here on the later members are made through the
    // production ones.
    dm_->setServices(CKAVULCDataManagerServices::production());
    EXPECT_EQ(dm_->setupUserMediaCoordinator(), kNoErr);
    CKAVULCUserMediaCoordinator* coordinator = dm_->userMediaCoordinator();
    ASSERT_TRUE(coordinator);
    EXPECT_TRUE(cf::equal(coordinator->userDefinedLocalizeKeyword(), CFSTR("User Media")));
    // Keeps the first coordinator alive past its replacement. Otherwise the second could be given
    // the same address, and the comparison by pointer would mean nothing.
    cf::Ref<CKAVULCUserMediaCoordinator*> first = cf::retain(coordinator);
    EXPECT_EQ(dm_->setupUserMediaCoordinator(), kNoErr);
    EXPECT_NE(dm_->userMediaCoordinator(), first.get());
    auto status = cf::mutableDictionary();
    // An empty status dictionary is enough to build a store.
    EXPECT_EQ(dm_->setupPrinterStatusDataManager(status.get()), kNoErr);
    CKAVULCPrinterStatusDataManager* store = dm_->printerStatusDataManager();
    ASSERT_TRUE(store);
    // An entry without a media key cannot be converted.
    auto entries = cf::mutableArray();
    CFArrayAppendValue(entries.get(), cf::mutableDictionary().get());
    // The dictionary that was just accepted is used again, now with the bad entry, so this entry
    // alone accounts for the failure.
    CFDictionarySetValue(status.get(), cf::string("PrinterStatusPaperInfomationDatas").get(), entries.get());
    EXPECT_EQ(dm_->setupPrinterStatusDataManager(status.get()), kParamErr);
    // The same object as before the failing call: the new store takes over only once the status
    // has been converted.
    EXPECT_EQ(dm_->printerStatusDataManager(), store);
}

TEST_F(SetUpFailures, AutomaticMediaOrDiscPublisherNeedsTheirMembers) {
    appendToPlugin("*OpenUI *QARN_IsMedAut/Automatic Media: PickOne\n*DefaultQARN_IsMedAut: 0\n"
                   "*QARN_IsMedAut 0/Off: \"0\"\n*QARN_IsMedAut 1/On: \"1\"\n*CloseUI: *QARN_IsMedAut");
    // Makes the device members fail. The option added above is Off by default, so it is its
    // presence in the plug-in, not its value, that makes the set-up need them.
    services_.deviceMemberStatus = kParamErr;
    EXPECT_EQ(run(), kParamErr);
    EXPECT_TRUE(dm_->presetDataKeywordManager());  // step 23 ran, step 24 stopped
    // The measurement unit comes after the step that stopped, so its absence marks the upper end.
    EXPECT_FALSE(dm_->measurementUnit());
}

}  // namespace
}  // namespace dm_test

namespace dm_test {
namespace {

// The value store asks the printing system for the queue, except for the
// converter, which sets up without any printer.
TEST_F(SetUpThresholds, UnknownQueueFailsEveryClientButTheConverter) {
    for (std::int32_t kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        // Kinds 0, 1 and 2 end with kParamErr and no value store. Kind 3 succeeds with the same
        // unknown name and has its store.
        TestSystem system(kind, "Unknown_Queue");
        TestServices services;
        OSStatus status;
        auto dm = setUp(system, services, status);
        EXPECT_EQ(status, kind == 3 ? kNoErr : kParamErr);
        EXPECT_EQ(dm->dataValueManager() != nullptr, kind == 3);
    }
    // Goes one step further than the loop: the converter gets no printer name at all and must
    // still set up.
    TestSystem converter(3, nullptr);
    TestServices services;
    OSStatus status;
    setUp(converter, services, status);
    EXPECT_EQ(status, kNoErr);
}

// Storing without links goes through the store's rules: a value of none is
// refused, a keyword the store lacks is ignored.
TEST_F(SetUpThresholds, StoringWithoutLinksFollowsTheStore) {
    TestSystem system(1);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    ASSERT_EQ(status, kNoErr);
    EXPECT_EQ(dm->setDataValueToDataManager(nullptr, CFSTR("QARN_Medi")), kParamErr);
    EXPECT_EQ(dm->setDataValueToDataManager(CFSTR("2"), CFSTR("QARN_Medi")), kNoErr);
    // Read from the value store itself, to show that the value really arrived there.
    EXPECT_EQ(text(dm->dataValueManager()->dataValueForKeyword(CFSTR("QARN_Medi"))), "2");
    // kNoErr does not prove that something was stored: an unknown keyword gives it too, and only
    // reading back shows that nothing was kept.
    EXPECT_EQ(dm->setDataValueToDataManager(CFSTR("2"), CFSTR("QARN_NoSuchOption")), kNoErr);
    EXPECT_FALSE(dm->dataValueManager()->dataValueForKeyword(CFSTR("QARN_NoSuchOption")));
    // The arguments are the ones accepted above, but a data manager that was never set up has no
    // store to put them in.
    EXPECT_EQ(cf::make<CKAVULCDataManager>()->setDataValueToDataManager(CFSTR("2"), CFSTR("QARN_Medi")), kParamErr);
}

}  // namespace
}  // namespace dm_test

namespace dm_test {
namespace {

// A source the set-up cannot do without, missing or unreadable: the set-up
// answers the loader's status and stops there.
struct BrokenSource {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    std::string file;  // below the root
    bool corrupt;      // else missing
};

class SetUpOnBrokenSource : public SampleTree, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(SetUpOnBrokenSource, AnswersTheLoadersStatus) {
    const BrokenSource& b = GetParam();
    if (b.corrupt) {
        // The text breaks off inside a key, so the file is found but cannot be parsed.
        write(b.file, "<plist><dict><key>broken");
    } else {
        remove(b.file);
    }
    TestSystem system(3);
    TestServices services;
    OSStatus status;
    auto dm = setUp(system, services, status);
    EXPECT_NE(status, kNoErr);
    // The preset keyword manager is made near the end, so its absence shows that the set-up
    // stopped before that step and did not merely report the error after finishing.
    EXPECT_FALSE(dm->presetDataKeywordManager());
}

// Holds only sources whose loss must end the set-up. PaperData.xml and OriginalPaperSource.xml do
// not belong here, since the set-up goes on without them. PaperSourceInfo.plist and
// PrinterInfo.xml are tried both missing and corrupt.
const BrokenSource kBrokenSources[] = {
    {"PaperSourceInfoMissing", std::string(kLibraryBundle) + "/PaperSourceInfo.plist", false},
    {"PaperSourceInfoCorrupt", std::string(kLibraryBundle) + "/PaperSourceInfo.plist", true},
    {"PaperPathInfoCorrupt", std::string(kModelFolder) + "/PaperPathInfo.xml", true},
    {"PrinterInfoMissing", std::string(kModelFolder) + "/PrinterInfo.xml", false},
    {"PrinterInfoCorrupt", std::string(kModelFolder) + "/PrinterInfo.xml", true},
    {"PluginMissing", std::string(kModelFolder) + "/PDEData.dat", false},
    {"CommonInformationMissing", std::string(kLibraryBundle) + "/DataManagerCommonInfo.plist", false},
};

INSTANTIATE_TEST_SUITE_P(Sources, SetUpOnBrokenSource, ::testing::ValuesIn(kBrokenSources),
                         [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

TEST_F(SetUpFailures, PPDWithoutTheDriverAttributesFails) {
    // Replaces the whole PPD and leaves the rest of the tree as it was, so the bundles are still
    // there but the PPD no longer leads to them.
    write("ZanvoPixelJet770.ppd", ppdtest::ppdText(""));
    EXPECT_EQ(run(), kParamErr);
    EXPECT_FALSE(dm_->machinePluginType());
}

}  // namespace
}  // namespace dm_test
