// LogTests.cpp - the change-log records, their stack, and the constraint
// log records and list.
#include "RuleValuesSupport.hpp"

#include "ppd/CKAVULCPPDUIConstraint.hpp"
#include "rules/CKAVULCPPDChangedLogManager.hpp"
#include "rules/CKAVULCPPDConstraintLog.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"

#include <cstring>

namespace {

using namespace rvtest;

// Each record comes from the factory of its own kind, and the whole text is compared, brackets and
// spaces included. The records stand alone here, so each must also answer that it has no
// sub-items.
TEST_F(RuleKindTest, ChangedLogRecordsReadAsTheirKindSays) {
    auto linkRule = make<CKAVULCPPDAttribute>("*MediaType Photo||*Quality High");
    auto linkValues = dictionary({{"Ink", "Black"}, {"Border", "Off"}});
    auto setValues = CKAVULCPPDSetValueLog::initWithPPDChoice(str("High").get(), str("Quality").get());
    // This record starts with the placeholder pair x and y. setLogForSetDataValues then replaces
    // the text: the expected "<< WorkSetValues >>" holds neither of them.
    auto setValuesHeader = CKAVULCPPDSetValueLog::initWithPPDChoice(str("x").get(), str("y").get());
    ASSERT_TRUE(setValuesHeader);
    ASSERT_EQ(setValuesHeader->setLogForSetDataValues(), kNoErr);

    // The table holds bare pointers, so the references declared around it must stay alive until
    // the loop has read every record.
    struct Case {
        CKAVULCPPDChangedLog* record;
        const char* text;
    };
    auto condition = CKAVULCPPDConditionValueLog::initWithPPDKeyword(str("Quality").get());
    // Each pair is written as "*keyword value" with a space between pairs. Ink is expected before
    // Border, which is the order given to dictionary() and not the alphabetical one.
    auto constrainedLinks = CKAVULCPPDConstainedLinkValueLog::initWithConstrainedLinkValues(linkValues.get());
    // An empty dictionary still makes a record. Its text keeps the heading and the colon, with one
    // space before the closing brackets.
    auto emptyLinks = CKAVULCPPDConstainedLinkValueLog::initWithConstrainedLinkValues(dictionary({}).get());
    // The arguments are the old choice, the new choice and then the keyword, while the text puts
    // the keyword first: High, Normal, Quality becomes "*Quality High -> Normal".
    auto constrained =
        CKAVULCPPDConstrainedLog::initWithPPDOldChoice(str("High").get(), str("Normal").get(), str("Quality").get());
    // The text quotes the rule's whole value, so the empty middle part stays visible as two bars
    // in a row.
    auto link = CKAVULCPPDLinkValueLog::initWithPPDLinkValueAttribute(linkRule.get());
    auto setData = CKAVULCPPDSetDataLog::initWithPPDChoice(str("Photo").get(), str("MediaType").get());
    const Case cases[] = {
        {condition.get(), "<< WorkConditionValue : *Quality >>"},
        {constrainedLinks.get(), "<< WorkConstrainedLinkValues : *Ink Black *Border Off >>"},
        {emptyLinks.get(), "<< WorkConstrainedLinkValues : >>"},
        {constrained.get(), "<< WorkConstrainedValue : *Quality High -> Normal >>"},
        {link.get(), "<< WorkLinkValue : *MediaType Photo||*Quality High >>"},
        {setData.get(), "SetDataValue : *MediaType Photo"},
        {setValues.get(), "<< WorkSetValue : *Quality High >>"},
        {setValuesHeader.get(), "<< WorkSetValues >>"},
    };
    for (const Case& c : cases) {
        // A factory that made nothing has to stop the test here, because the next line calls
        // through the pointer.
        ASSERT_NE(c.record, nullptr) << c.text;
        EXPECT_EQ(text(c.record->readableLogText()), c.text);
        EXPECT_FALSE(c.record->hasSubItems());
    }
}

TEST(ChangedLog, KeepsACopyOfItsTextAndOrderedSubRecords) {
    auto record = cf::make<CKAVULCPPDChangedLog>();
    EXPECT_EQ(record->readableLogText(), nullptr);
    EXPECT_EQ(record->setReadableLogText(nullptr), kParamErr);
    // A mutable string is used so that the caller can change it after handing it over. The append
    // below must not show in the record, which still has to answer "first".
    auto mutableText = cf::mutableString(u"first");
    ASSERT_EQ(record->setReadableLogText(mutableText.get()), kNoErr);
    CFStringAppend(mutableText.get(), CFSTR(" changed"));
    EXPECT_EQ(text(record->readableLogText()), "first");

    auto a = CKAVULCPPDSetDataLog::initWithPPDChoice(str("1").get(), str("A").get());
    auto b = CKAVULCPPDSetDataLog::initWithPPDChoice(str("2").get(), str("B").get());
    ASSERT_EQ(record->addSubItem(a.get()), kNoErr);
    ASSERT_EQ(record->addSubItem(b.get()), kNoErr);
    // The refused null must not take a place in the list: the count below is still 2.
    EXPECT_EQ(record->addSubItem(nullptr), kParamErr);
    EXPECT_TRUE(record->hasSubItems());
    EXPECT_EQ(record->subItemCount(), 2u);
    // Indexes start at 0 and follow the order of adding, so index 1 is b, and it is the very
    // object added. Index 2 is one past the end and answers null.
    EXPECT_EQ(record->subItemAtIndex(1), b.get());
    EXPECT_EQ(record->subItemAtIndex(2), nullptr);
    EXPECT_EQ(cf::count(record->subItemArray()), 2);
    record->removeAllSubItems();
    EXPECT_EQ(record->subItemCount(), 0u);
    EXPECT_EQ(record->subItemAtIndex(0), nullptr);
}

TEST(ChangedLogManager, StacksRecordsOnAnEmptyRoot) {
    auto manager = cf::make<CKAVULCPPDChangedLogManager>();
    // A new manager already has a current record, the root, without text or sub-items. The pointer
    // is borrowed, and the test uses it only up to the restore that takes the root off the stack.
    CKAVULCPPDChangedLog* root = manager->ppdChangedLogItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->readableLogText(), nullptr);
    EXPECT_FALSE(root->hasSubItems());

    auto setValue = CKAVULCPPDSetValueLog::initWithPPDChoice(str("High").get(), str("Quality").get());
    auto link = CKAVULCPPDSetDataLog::initWithPPDChoice(str("Photo").get(), str("Ink").get());
    // The order matters here: setValue is added while the root is still current, and only then
    // becomes current itself. That is why the root has it at index 0 once the stack is back at the
    // root.
    ASSERT_EQ(manager->addSubItemToCurrentChangedLog(setValue.get()), kNoErr);
    ASSERT_EQ(manager->setCurrentChangedLog(setValue.get()), kNoErr);
    EXPECT_EQ(manager->ppdChangedLogItem(), setValue.get());
    // The same call now reaches setValue and not the root, because additions go to whichever
    // record is on top.
    ASSERT_EQ(manager->addSubItemToCurrentChangedLog(link.get()), kNoErr);
    EXPECT_EQ(setValue->subItemCount(), 1u);
    // A null record is refused without being stacked; otherwise the next restore would not bring
    // back the root.
    EXPECT_EQ(manager->setCurrentChangedLog(nullptr), kParamErr);

    ASSERT_EQ(manager->restoreCurrentChangedLog(), kNoErr);
    EXPECT_EQ(manager->ppdChangedLogItem(), root);
    EXPECT_EQ(root->subItemAtIndex(0), setValue.get());
    ASSERT_EQ(manager->removeAllSubItemsFromCurrentChangedLog(), kNoErr);
    EXPECT_FALSE(root->hasSubItems());

    // The root can be taken off like any other record, and this still succeeds. Only the restore
    // after it, on an empty stack, fails with kParamErr.
    ASSERT_EQ(manager->restoreCurrentChangedLog(), kNoErr);
    EXPECT_EQ(manager->ppdChangedLogItem(), nullptr);
    EXPECT_EQ(manager->restoreCurrentChangedLog(), kParamErr);
    // An empty stack takes nothing and answers 0.
    EXPECT_EQ(manager->addSubItemToCurrentChangedLog(link.get()), kNoErr);
    EXPECT_EQ(manager->removeAllSubItemsFromCurrentChangedLog(), kNoErr);
    EXPECT_EQ(manager->ppdChangedLogItem(), nullptr);
}

TEST_F(RuleKindTest, ConstraintLogRecordsNameTheirConditions) {
    auto custom = make<CKAVULCPPDMultiUIConstraintAttribute>("*PageSize Custom|*QARN_PSrc 0");
    auto twoConditions = make<CKAVULCPPDMultiUIConstraintAttribute>("*QARN_Medi Photo *ColorModel Gray|*QARN_Bdls 1");
    auto always = make<CKAVULCPPDMultiUIConstraintAttribute>("|*Duplex DuplexTumble");
    // The record is zeroed first, so every field that the copies below do not fill stays zero. The
    // constraint is then made from two option and choice pairs.
    ppd_const_t record{};
    std::strcpy(record.option1, "Duplex");
    std::strcpy(record.choice1, "DuplexNoTumble");
    std::strcpy(record.option2, "MediaType");
    std::strcpy(record.choice2, "Transparency");
    auto uiConstraint = CKAVULCPPDUIConstraint::initWithPPDConstraintType(&record);
    ASSERT_TRUE(uiConstraint);

    // This table owns its records through cf::Ref, because the factories are called inside the
    // initialiser and nothing else would keep the results alive.
    struct Case {
        cf::Ref<CKAVULCPPDConstraintLog*> log;
        const char* text;
    };
    // Each condition is written as "*keyword value" plus a space, and the arrow brings its own
    // space on both sides. So "*PageSize Custom " and " -> " give two spaces before the arrow,
    // while a rule without conditions starts with a single space. SystemDataCondition is a fixed
    // word without the extra space.
    const Case cases[] = {
        {CKAVULCPPDConstraintLog::initWithConstraintValueAttribute(custom.get()), "*PageSize Custom  -> *QARN_PSrc 0"},
        {CKAVULCPPDConstraintLog::initWithConstraintValueAttribute(twoConditions.get()),
         "*QARN_Medi Photo *ColorModel Gray  -> *QARN_Bdls 1"},
        {CKAVULCPPDConstraintLog::initWithConstraintValueAttribute(always.get()), " -> *Duplex DuplexTumble"},
        {CKAVULCPPDConstraintLog::initWithSystemDataConditionConstraint(str("QARN_Medi").get(), str("0").get()),
         "SystemDataCondition -> *QARN_Medi 0"},
        {CKAVULCPPDConstraintLog::initWithUIConstraint(uiConstraint.get()),
         "*Duplex DuplexNoTumble  -> *MediaType Transparency"},
        {CKAVULCPPDConstraintLog::initWithConditionDictionary(dictionary({{"Ink", "Black"}}).get(),
                                                              str("Quality").get(), str("").get()),
         "*Ink Black  -> *Quality "},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.log) << c.text;
        EXPECT_EQ(text(c.log->readableLogText()), c.text);
    }
    // Without an attribute or a constraint there is nothing to describe, and these factories
    // answer an empty reference.
    EXPECT_FALSE(CKAVULCPPDConstraintLog::initWithConstraintValueAttribute(nullptr));
    EXPECT_FALSE(CKAVULCPPDConstraintLog::initWithUIConstraint(nullptr));
}

TEST(ConstraintLogManager, KeepsRecordsInTheOrderAdded) {
    auto manager = cf::make<CKAVULCPPDConstraintLogManager>();
    // The array exists from the start, with no items, so a reader need not treat a new manager as
    // a special case.
    ASSERT_NE(manager->constraintLogArray(), nullptr);
    EXPECT_EQ(cf::count(manager->constraintLogArray()), 0);
    auto first = CKAVULCPPDConstraintLog::initWithSystemDataConditionConstraint(str("A").get(), str("1").get());
    auto second = CKAVULCPPDConstraintLog::initWithSystemDataConditionConstraint(str("B").get(), str("2").get());
    ASSERT_EQ(manager->addConstraintLogItem(first.get()), kNoErr);
    ASSERT_EQ(manager->addConstraintLogItem(second.get()), kNoErr);
    EXPECT_EQ(manager->addConstraintLogItem(nullptr), kParamErr);
    ASSERT_EQ(cf::count(manager->constraintLogArray()), 2);
    // The pointers are compared, not the texts: the list has to hold the record that was added, in
    // second place.
    EXPECT_EQ(CFArrayGetValueAtIndex(manager->constraintLogArray(), 1), second.cf());
    manager->removeAllConstraintLogItems();
    EXPECT_EQ(cf::count(manager->constraintLogArray()), 0);

    auto record = CKAVULCPPDConstraintLog::initWithSystemDataConditionConstraint(str("A").get(), str("1").get());
    // A refused text must not wipe the one the factory set, so the record still answers its
    // original line.
    EXPECT_EQ(record->setReadableLogText(nullptr), kParamErr);
    EXPECT_EQ(text(record->readableLogText()), "SystemDataCondition -> *A 1");
}

}  // namespace
