// RuntimeLinesTests.cpp - run-time lines handed to the rule managers as the
// machine plug-in source hands them: found while added, and gone again after
// removal, file rules of the same key included.
#include "RuleValuesSupport.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include <functional>

namespace {

using namespace rvtest;

std::string valueOf(CFTypeRef attribute) {
    auto* a = cf::as<CKAVULCPPDAttribute*>(attribute);
    return a ? text(a->valueString()) : "<none>";
}

Strings valuesOf(CFArrayRef list) {
    Strings out;
    for (CFTypeRef item : cf::items(list)) out.push_back(valueOf(item));
    return out;
}

// What a kind's lookups answer, as text, for comparing a manager before an
// addition, while it holds the lines and after their removal.
using Snapshot = std::function<Strings(CKAVULCPPDAttributeManager*)>;

// One rule kind: how its manager is loaded, the rules that the file and the run time supply, and
// what the look-ups must answer while both are present. The answers before the addition are not
// listed, since the test takes them from the manager itself.
struct RuntimeCase {
    const char* name;
    // Hands the kind's own manager out as the common base class, so one test body can drive the
    // six kinds.
    std::function<cf::Ref<CKAVULCPPDAttributeManager*>(CKAVULCAttributeDataType*)> load;
    CKAVULCPPDAttribute::Class kind;
    const char* fileText;
    // Must share one attribute name, because the test passes on a single list. Their values stand
    // without the quotes that the file text uses.
    Strings lines;
    Snapshot snapshot;
    // Order counts: the answers are joined in the sequence in which snapshot asks for them.
    Strings whileAdded;
};

template <class M>
M* as(CKAVULCPPDAttributeManager* manager) {
    return cf::as<M*>(manager->asCF());
}

Strings appended(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A snapshot first lists the manager's rules and then, except for UICurrentValueFix, asks for
// single keys that the file rules, the run-time rules or both mention. Keys used by both show
// whether the two sources merge or one hides the other.
std::vector<RuntimeCase> runtimeCases() {
    std::vector<RuntimeCase> cases;
    cases.push_back(
        {"LinkValue",
         [](CKAVULCAttributeDataType* s) {
             return cf::Ref<CKAVULCPPDAttributeManager*>(CKAVULCPPDLinkValueAttributeManager::initWithPPDFileType(s));
         },
         CKAVULCPPDAttribute::classOf<CKAVULCPPDLinkValueAttribute>(),
         "*QARNLinkValue: \"*MediaType Photo||*Quality High\"\n",
         {"*QARNLinkValue:*MediaType Photo||*Ink Photo", "*QARNLinkValue: *MediaType ||*Border Off",
          "*QARNLinkValue: *Ink Black||*Quality Fast"},
         [](CKAVULCPPDAttributeManager* m) {
             auto* links = as<CKAVULCPPDLinkValueAttributeManager>(m);
             Strings out = valuesOf(links->ppdAttributes());
             // Ink with the choice Photo finds nothing, as the Ink rule is for Black, so the
             // expected list ends with the MediaType matches. Among these, "*MediaType " without a
             // choice also answers for Photo.
             for (const char* key : {"MediaType", "Ink"})
                 out = appended(out, valuesOf(links->ppdLinkValuesToKeyword(str(key).get(), str("Photo").get()).get()));
             return out;
         },
         {"*MediaType Photo||*Quality High", "*MediaType Photo||*Ink Photo", "*MediaType ||*Border Off",
          "*Ink Black||*Quality Fast",
          // MediaType Photo
          "*MediaType Photo||*Quality High", "*MediaType Photo||*Ink Photo", "*MediaType ||*Border Off"}});
    cases.push_back({"ConditionValue",
                     [](CKAVULCAttributeDataType* s) {
                         return cf::Ref<CKAVULCPPDAttributeManager*>(
                             CKAVULCPPDConditionValueAttributeManager::initWithPPDFileType(s));
                     },
                     CKAVULCPPDAttribute::classOf<CKAVULCPPDConditionValueAttribute>(),
                     "*QARNConditionValue Quality,2: \"|High\"\n",
                     {"*QARNConditionValue Quality/Runtime: |Fast", "*QARNConditionValue Ink/Runtime: |Black"},
                     [](CKAVULCPPDAttributeManager* m) {
                         auto* conditions = as<CKAVULCPPDConditionValueAttributeManager>(m);
                         Strings out = valuesOf(conditions->sortedPPDConditionValueAttributes(nullptr).get());
                         // Here a keyword has one answer. For Quality the run-time |Fast hides the
                         // file's |High, which must come back on removal. In the sorted list the
                         // file rule, with ,2 in its specifier, stands after both run-time rules.
                         for (const char* key : {"Quality", "Ink"})
                             out.push_back(valueOf(conditions->conditionValueAttributeForKeyword(str(key).get())));
                         return out;
                     },
                     {"|Fast", "|Black", "|High", "|Fast", "|Black"}});
    cases.push_back({"ConstrainedValue",
                     [](CKAVULCAttributeDataType* s) {
                         return cf::Ref<CKAVULCPPDAttributeManager*>(
                             CKAVULCPPDConstrainedValueAttributeManager::initWithPPDFileType(s));
                     },
                     CKAVULCPPDAttribute::classOf<CKAVULCPPDConstrainedValueAttribute>(),
                     "*QARNConstrainedValue: \"*MediaType Plain|*Quality Normal|\"\n",
                     {"*QARNConstrainedValue: |*Quality Fast|*Ink Black", "*QARNConstrainedValue: |*Border Off|"},
                     [](CKAVULCPPDAttributeManager* m) {
                         auto* constrained = as<CKAVULCPPDConstrainedValueAttributeManager>(m);
                         Strings out = valuesOf(constrained->ppdAttributes());
                         for (const char* key : {"Quality", "Border"}) {
                             // Quality merges both sources, the file rule first and the run-time
                             // rule after it. Border is named by a run-time rule alone, and the
                             // marker stands for a missing list, which an empty list would not
                             // produce.
                             CFArrayRef list = constrained->ppdConstrainedValuesToKeyword(str(key).get());
                             out = appended(out, list ? valuesOf(list) : Strings{"<none>"});
                         }
                         return out;
                     },
                     {"*MediaType Plain|*Quality Normal|", "|*Quality Fast|*Ink Black", "|*Border Off|",
                      "*MediaType Plain|*Quality Normal|", "|*Quality Fast|*Ink Black", "|*Border Off|"}});
    cases.push_back(
        {"MultiUIConstraint",
         [](CKAVULCAttributeDataType* s) {
             return cf::Ref<CKAVULCPPDAttributeManager*>(
                 CKAVULCPPDMultiUIConstraintAttributeManager::initWithPPDFileType(s));
         },
         CKAVULCPPDAttribute::classOf<CKAVULCPPDMultiUIConstraintAttribute>(),
         "*QARNUIConstraint: \"|*Duplex DuplexTumble\"\n",
         // A skipped kind of constraint and one without conditions:
         // both taken, neither enters the force list.
         {"*QARNUIConstraint: *PageSize A4|*QARN_PSrc 2", "*QARNUIConstraint: |*Duplex DuplexNoTumble"},
         [](CKAVULCPPDAttributeManager* m) {
             auto* constraints = as<CKAVULCPPDMultiUIConstraintAttributeManager>(m);
             // The force list holds "keyword,choice" texts and sits between the rule list and the
             // look-ups. It stays at the file's Duplex,DuplexTumble, although the added
             // DuplexNoTumble rule has the same shape and is found by its keyword.
             Strings out =
                 appended(valuesOf(constraints->ppdAttributes()), strings(constraints->forceConstraintInfos()));
             for (const char* key : {"Duplex", "QARN_PSrc"}) {
                 CFArrayRef list = constraints->ppdUIConstraintsToKeyword(str(key).get());
                 out = appended(out, list ? valuesOf(list) : Strings{"<none>"});
             }
             return out;
         },
         {"|*Duplex DuplexTumble", "*PageSize A4|*QARN_PSrc 2", "|*Duplex DuplexNoTumble", "Duplex,DuplexTumble",
          "|*Duplex DuplexTumble", "|*Duplex DuplexNoTumble", "*PageSize A4|*QARN_PSrc 2"}});
    cases.push_back({"UICurrentValueFix",
                     [](CKAVULCAttributeDataType* s) {
                         return cf::Ref<CKAVULCPPDAttributeManager*>(
                             CKAVULCPPDUICurrentValueFixAttributeManager::initWithPPDFileType(s));
                     },
                     CKAVULCPPDAttribute::classOf<CKAVULCPPDUICurrentValueFixAttribute>(),
                     "*QARNUICurrentValueFix: \"*QARN_Medi CD|*PageSize\"\n",
                     {"*QARNUICurrentValueFix: |*ColorModel"},
                     [](CKAVULCPPDAttributeManager* m) {
                         return valuesOf(
                             as<CKAVULCPPDUICurrentValueFixAttributeManager>(m)->ppdUICurrentValueFixAttributes());
                     },
                     {"*QARN_Medi CD|*PageSize", "|*ColorModel"}});
    cases.push_back(
        {"Preset",
         [](CKAVULCAttributeDataType* s) {
             return cf::Ref<CKAVULCPPDAttributeManager*>(CKAVULCPPDPresetAttributeManager::initWithPPDFileType(s));
         },
         CKAVULCPPDAttribute::classOf<CKAVULCPPDPresetAttribute>(),
         "*QARNPresetKeywordOrder Photo: \"*QARN_Medi\"\n"
         "*QARNPreset Photo,Glossy: \"*Quality High\"\n"
         "*QARNPreset QARNDefault: \"*Quality Normal\"\n",
         {"*QARNPreset QARNDefault/Runtime: *Quality Fast", "*QARNPreset Photo,Plain/Runtime: *Quality Draft"},
         [](CKAVULCPPDAttributeManager* m) {
             auto* presets = as<CKAVULCPPDPresetAttributeManager>(m);
             Strings out = valuesOf(presets->ppdPresetAttributes());
             // Two presets are named QARNDefault and no condition tells them apart: the run-time
             // one, *Quality Fast, wins while it is present.
             out.push_back(valueOf(presets->ppdPresetAttributeToPresetKeyword(str("QARNDefault").get(), nullptr)));
             // QARNPresetKeywordOrder ties the part after the comma to QARN_Medi, so Glossy picks
             // Photo,Glossy from the file and Plain picks the added Photo,Plain.
             for (const char* media : {"Glossy", "Plain"})
                 out.push_back(valueOf(presets->ppdPresetAttributeToPresetKeyword(
                     str("Photo").get(), dictionary({{"QARN_Medi", media}}).get())));
             return out;
         },
         {"*Quality High", "*Quality Normal", "*Quality Fast", "*Quality Draft", "*Quality Fast", "*Quality High",
          "*Quality Draft"}});
    return cases;
}

class RuntimeLines : public RuleKindTest, public ::testing::WithParamInterface<RuntimeCase> {};

// Adds and removes the lines twice. The second round matters because a removal that left a trace
// in the manager's tables, or damaged the attribute objects, could pass the first round and fail
// the next.
TEST_P(RuntimeLines, AreFoundWhileAddedAndLeaveTheManagerAsBeforeWhenRemoved) {
    const RuntimeCase& c = GetParam();
    auto& plugin = source(c.fileText);
    auto manager = c.load(&plugin);
    ASSERT_TRUE(manager);
    // Taken after loading and before the lines are parsed into the source's table, so it describes
    // the file rules alone.
    const Strings before = c.snapshot(manager.get());

    auto added = addLines(plugin, c.lines);
    ASSERT_TRUE(added);
    CFArrayRef lines = nullptr;
    // The addition maps an attribute name to its new objects. With one name for the case there is
    // one entry. The list is borrowed from it, so added must outlive lines.
    for (const auto& entry : cf::entries(added.get())) lines = cf::as<CFArrayRef>(entry.value);
    // Shows that the source dropped no line before the manager is tested with them.
    ASSERT_EQ(cf::count(lines), static_cast<CFIndex>(c.lines.size()));
    ASSERT_EQ(manager->addAttributes(lines, c.kind, cache.get()), kNoErr);
    EXPECT_EQ(c.snapshot(manager.get()), c.whileAdded);

    ASSERT_EQ(manager->removeAttributes(lines), kNoErr);
    // Compares the whole snapshot, so a file rule that was hidden by a run-time one must answer
    // again.
    EXPECT_EQ(c.snapshot(manager.get()), before);

    // The same lines again behave as the first time.
    ASSERT_EQ(manager->addAttributes(lines, c.kind, cache.get()), kNoErr);
    EXPECT_EQ(c.snapshot(manager.get()), c.whileAdded);
    ASSERT_EQ(manager->removeAttributes(lines), kNoErr);
    EXPECT_EQ(c.snapshot(manager.get()), before);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, RuntimeLines, ::testing::ValuesIn(runtimeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An addition is not undone on an error. The second line fails because it has a single bar in
// place of the double one, while the first, already taken, stays in force until it is removed.
TEST_F(RuleKindTest, AMalformedRuntimeLineFailsTheAdditionAndKeepsEarlierOnes) {
    auto& plugin = source("*QARNLinkValue: \"*MediaType Photo||*Quality High\"\n");
    auto manager = CKAVULCPPDLinkValueAttributeManager::initWithPPDFileType(&plugin);
    ASSERT_TRUE(manager);
    // Parsing into the source's table accepts both lines; the malformed value comes to light when
    // the manager is given the list.
    auto added = addLines(plugin, {"*QARNLinkValue: *Ink Black||*Quality Fast", "*QARNLinkValue: *Ink Color|"});
    CFArrayRef lines = addedOf(added.get(), attribute_names::kQARNLinkValue);
    EXPECT_EQ(manager->addAttributes(lines, CKAVULCPPDAttribute::classOf<CKAVULCPPDLinkValueAttribute>(), cache.get()),
              kParamErr);
    EXPECT_EQ(cf::count(manager->ppdLinkValuesToKeyword(str("Ink").get(), str("Black").get()).get()), 1);
    // The same full list is passed, the refused line included, so removal must accept an attribute
    // that failed to be added.
    ASSERT_EQ(manager->removeAttributes(lines), kNoErr);
    EXPECT_EQ(cf::count(manager->ppdLinkValuesToKeyword(str("Ink").get(), str("Black").get()).get()), 0);
    // The rule left over is the file's own.
    EXPECT_EQ(cf::count(manager->ppdAttributes()), 1);
}

}  // namespace
