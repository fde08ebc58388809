// RuleLayoutTests.cpp - rule values laid out as people write them: blanks,
// tabs and line ends around the pieces, indented lines and a closing quote
// on a line of its own parse as the plain value does, in every condition
// rule kind and from a machine plug-in file with either line end.
#include "RuleValuesSupport.hpp"
#include "rules/PluginTextSource.hpp"

#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCLinkValueConditionInfo.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetKeywordOrderAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace rvtest;

// Renders what a parsed rule keeps as one line of text, so that a value in a loose layout can be
// compared with its plain form. layoutCases gives seven rule kinds a render function, a plain
// value and its layouts. The plug-in tests go through files instead: they load a source, turn its
// managers and options into a list of lines, and compare that list with fixed text or with the
// list from another file that differs in line ends alone.
std::string joined(CFArrayRef list) {
    std::string out;
    for (const auto& s : strings(list)) out += "[" + s + "]";
    return out;
}

std::string joined(CFDictionaryRef dictionary) {
    std::string out;
    for (const auto& [key, value] : pairs(dictionary)) out += "[" + key + "=" + value + "]";
    return out;
}

// Options come first and choices after them, matched by position: "*MediaType Plain*Ink Black"
// reads as "[MediaType][Ink][Plain][Black]".
std::string conditions(CKAVULCValueConditionInfo* record) {
    return joined(record->conditionOptions()) + joined(record->conditionChoices());
}

// What a kind's parse keeps, as one line; "<not made>" when it rejects the
// value.
using Render = std::function<std::string(CKAVULCAttributeAnalyzeManager*, const std::string&)>;

// Wraps the parse of one rule kind T. The lambda copies spec and fields because the table keeps it
// after this call returns. spec is copied as a pointer, so its text must live as long, as the
// literals in layoutCases do.
template <class T>
Render render(const char* spec, std::function<std::string(T*)> fields) {
    return [spec, fields](CKAVULCAttributeAnalyzeManager* cache, const std::string& value) {
        // The cache comes in with the call, so the table, which is built once, holds on to no
        // test's cache.
        auto object = rvtest::make<T>(cache, value, spec);
        return object ? fields(object.get()) : std::string("<not made>");
    };
}

struct LayoutCase {
    const char* kind;
    Render fields;
    const char* plain;
    std::vector<const char*> laidOut;
};

const std::vector<LayoutCase>& layoutCases() {
    // Built on the first call and shared after that, hence the reference returned. A bar divides
    // the parts of a value and an asterisk leads a keyword, so the layouts put blanks, tabs and
    // line ends around these marks.
    static const std::vector<LayoutCase> cases = {
        {"link value", render<CKAVULCPPDLinkValueAttribute>("", [](auto* a) {
             std::string out = joined(a->linkConditionOptions()) + joined(a->linkConditionChoices()) + "|" +
                               text(a->linkFromKeyword()) + "=" + text(a->linkFromChoice()) + "|";
             // The targets are read by index, giving "Quality=Normal;Ink=Black;" for the plain
             // value, so a target lost or doubled by a line end changes the line.
             for (std::int32_t i = 0; i < a->linkToItemCount(); ++i)
                 out += text(a->linkToKeywordAtIndex(i)) + "=" + text(a->linkToChoiceAtIndex(i)) + ";";
             return out;
         }),
         "*MediaType Photo|*Quality Fast|*Quality Normal*Ink Black",
         {"*MediaType Photo | *Quality Fast | *Quality Normal *Ink Black ",
          "\n  *MediaType Photo\t|\t*Quality Fast\r\n|*Quality Normal\n  *Ink Black\n",
          " *MediaType Photo| *Quality Fast|*Quality Normal*Ink Black\n"}},
        {"link value with previous condition",
         render<CKAVULCPPDLinkValueWithPreviousConditionAttribute>("MediaType,Photo", [](auto* a) {
             std::string out = text(a->keyword()) + "=" + text(a->choice()) + "|";
             // A semicolon closes each record, so a blank tail wrongly counted as one more record
             // would change the rendering even if that record were empty.
             for (std::uint32_t i = 0; i < a->valueConditionInfoCount(); ++i) {
                 auto* record = a->valueConditionInfoAtIndex(i);
                 out += conditions(record) + joined(record->setValueDictionary()) + ";";
             }
             return out;
         }),
         "*Quality Fast|*Quality Normal\n*Ink Black*Border On|*Ink Color",
         {"  *Quality Fast | *Quality Normal \n\t*Ink Black *Border On|*Ink Color\n",
          "*Quality Fast|*Quality Normal\r\n*Ink Black*Border On|*Ink Color\r\n  \n"}},
        {"condition value", render<CKAVULCPPDConditionValueAttribute>("Quality,2", [](auto* a) {
             std::string out = text(a->keyword()) + "," + std::to_string(a->order()) + "|";
             // A record without condition pairs adds nothing before the equals sign: the last line
             // has nothing in front of its bar and so reads as "=Fast;".
             for (std::uint32_t i = 0; i < a->valueConditionInfoCount(); ++i) {
                 auto* record = a->valueConditionInfoAtIndex(i);
                 out += conditions(record) + "=" + text(record->choice()) + ";";
             }
             return out;
         }),
         "*MediaType Photo|High\n*MediaType Plain*Ink Black|Normal\n|Fast",
         {"  *MediaType Photo | High \n  *MediaType Plain *Ink Black|Normal\n  |Fast\n",
          "*MediaType Photo|High\r\n*MediaType Plain*Ink Black|Normal\r\n|Fast\r\n"}},
        {"constrained value", render<CKAVULCPPDConstrainedValueAttribute>("", [](auto* a) {
             // The parts come out in the order written:
             // "[MediaType][Plain]|Quality=Normal|[Ink=Black]".
             return joined(a->conditionOptions()) + joined(a->conditionChoices()) + "|" +
                    text(a->constrainedValueKeyword()) + "=" + text(a->constrainedValueChoice()) + "|" +
                    joined(a->constrainedLinkValues());
         }),
         "*MediaType Plain|*Quality Normal|*Ink Black",
         {" *MediaType Plain | *Quality Normal | *Ink Black ", "*MediaType Plain|\n*Quality Normal\n|*Ink Black\n",
          "\t*MediaType Plain|*Quality Normal\t|\r\n *Ink Black\r\n"}},
        {"UI constraint", render<CKAVULCPPDMultiUIConstraintAttribute>("", [](auto* a) {
             // Both pairs before the bar are conditions and the one after it is the constraint, so
             // the plain value gives "[QARN_Medi][ColorModel][Photo][Gray]|QARN_Bdls=1".
             return joined(a->conditionOptions()) + joined(a->conditionChoices()) + "|" +
                    text(a->constraintKeyword()) + "=" + text(a->constraintChoice());
         }),
         "*QARN_Medi Photo*ColorModel Gray|*QARN_Bdls 1",
         {"*QARN_Medi Photo *ColorModel Gray| *QARN_Bdls 1",
          "*QARN_Medi Photo\n  *ColorModel Gray\n|*QARN_Bdls 1\n",
          "*QARN_Medi Photo*ColorModel Gray|*QARN_Bdls 1\r\n"}},
        {"current-value fix", render<CKAVULCPPDUICurrentValueFixAttribute>("", [](auto* a) {
             // The part after the bar is a list of keywords without choices, so PageSize and
             // QARN_PSrc come out as two entries.
             return joined(a->conditionOptions()) + joined(a->conditionChoices()) + "|" +
                    joined(a->uiFixValueKeywordArray());
         }),
         "*QARN_Medi CD|*PageSize *QARN_PSrc",
         {" *QARN_Medi CD | *PageSize  *QARN_PSrc ", "*QARN_Medi CD|\t*PageSize *QARN_PSrc\t\n",
          "*QARN_Medi CD\n|\n*PageSize *QARN_PSrc\r\n"}},
        {"preset", render<CKAVULCPPDPresetAttribute>("Photo", [](auto* a) {
             // A preset has no bar and no condition; the plain value gives
             // "[Quality][Ink][High][Photo]".
             return joined(a->presetKeywords()) + joined(a->presetChoices());
         }),
         "*Quality High*Ink Photo",
         {" *Quality High *Ink Photo ", "*Quality High\n  *Ink Photo\n", "\t*Quality High\t*Ink Photo\r\n"}},
    };
    return cases;
}

class RuleLayout : public RuleKindTest {};

TEST_F(RuleLayout, BlanksAroundPiecesParseAsThePlainValue) {
    for (const auto& c : layoutCases()) {
        SCOPED_TRACE(c.kind);
        const std::string plain = c.fields(cache.get(), c.plain);
        // Without this check a kind that rejects its plain value and its layouts alike would pass,
        // as "<not made>" equals "<not made>".
        ASSERT_NE(plain, "<not made>");
        for (const char* value : c.laidOut) {
            SCOPED_TRACE(value);
            EXPECT_EQ(c.fields(cache.get(), value), plain);
        }
    }
}

// A blank inside a word is no layout: it still splits the pair, and a
// blank after the asterisk still leaves a keyword-led pair unnamed.
TEST_F(RuleLayout, BlanksInsideWordsStayMeaningful) {
    EXPECT_FALSE(make<CKAVULCPPDMultiUIConstraintAttribute>("*QARN_Medi Photo|* QARN_Bdls 1"));
    EXPECT_FALSE(make<CKAVULCPPDConstrainedValueAttribute>("* MediaType Plain|*Quality Normal|"));
    // The unnamed pair stands on a line of its own after a good one, and still the whole value is
    // rejected.
    EXPECT_FALSE(make<CKAVULCPPDConditionValueAttribute>("*MediaType Photo\n* Ink Black|High", "Quality"));
    // Nothing before the bar is accepted, so a fix may have no condition. The blank after Page
    // ends one keyword and starts the next.
    auto fix = make<CKAVULCPPDUICurrentValueFixAttribute>("|*Page Size");
    ASSERT_TRUE(fix);
    EXPECT_EQ(strings(fix->uiFixValueKeywordArray()), (Strings{"Page", "Size"}));
}

// Rules with a closing quote on a line of its own and indented continuation
// lines, in a plug-in file with LF and with CR LF line ends.
constexpr const char* kRulesAsWritten =
    "*QARNLinkValue: \"*MediaType Photo|*Quality Fast|\n"
    "    *Quality Normal\n"
    "\"\n"
    "*QARNConstrainedValue: \"*MediaType Plain|*Quality Normal|*Ink Black\n\"\n"
    "*QARNUIConstraint: \"*QARN_Medi Photo\n  *ColorModel Gray|*QARN_Bdls 1\n\"\n"
    "*QARNUICurrentValueFix: \"*QARN_Medi CD|*PageSize *QARN_PSrc\n\"\n"
    "*QARNConditionValue Quality,2: \"*MediaType Photo|High\n  \"\n";

std::vector<std::string> rendering(CKAVULCAttributeDataType* source) {
    std::vector<std::string> out;
    auto* links = cf::as<CKAVULCPPDLinkValueAttributeManager*>(source->ppdLinkValueAttributeManager());
    auto* link = links ? cf::at<CKAVULCPPDLinkValueAttribute*>(
                             links->ppdLinkValuesToKeyword(str("MediaType").get(), str("Photo").get()).get(), 0)
                       : nullptr;
    out.push_back(link ? text(link->linkToKeywordAtIndex(0)) + "=" + text(link->linkToChoiceAtIndex(0)) : "<none>");
    auto* constrained =
        cf::as<CKAVULCPPDConstrainedValueAttributeManager*>(source->ppdConstrainedValueAttributeManager());
    auto* quality = constrained ? cf::at<CKAVULCPPDConstrainedValueAttribute*>(
                                      constrained->ppdConstrainedValuesToKeyword(str("Quality").get()), 0)
                                : nullptr;
    out.push_back(quality ? text(quality->constrainedValueChoice()) + joined(quality->constrainedLinkValues())
                          : "<none>");
    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(source->ppdMultiUIConstraintAttributeManager());
    auto* borderless = constraints ? cf::at<CKAVULCPPDMultiUIConstraintAttribute*>(
                                         constraints->ppdUIConstraintsToKeyword(str("QARN_Bdls").get()), 0)
                                   : nullptr;
    out.push_back(borderless ? joined(borderless->conditionOptions()) + text(borderless->constraintChoice())
                             : "<none>");
    auto* fixes = cf::as<CKAVULCPPDUICurrentValueFixAttributeManager*>(source->ppdUICurrentValueFixAttributeManager());
    auto* fix = fixes ? cf::at<CKAVULCPPDUICurrentValueFixAttribute*>(fixes->ppdUICurrentValueFixAttributes(), 0)
                      : nullptr;
    out.push_back(fix ? joined(fix->uiFixValueKeywordArray()) : "<none>");
    auto* values = cf::as<CKAVULCPPDConditionValueAttributeManager*>(source->ppdConditionValueAttributeManager());
    auto* value = values ? values->conditionValueAttributeForKeyword(str("Quality").get()) : nullptr;
    // The value in the file ends with a line end and two blanks before the closing quote; a count
    // of 1 shows that this tail is not taken as a second record.
    out.push_back(value ? std::to_string(value->valueConditionInfoCount()) : "<none>");
    return out;
}

const std::vector<std::string> kExpectedRendering = {"Quality=Normal", "Normal[Ink=Black]", "[QARN_Medi][ColorModel]1",
                                                     "[PageSize][QARN_PSrc]", "1"};

TEST_F(RuleLayout, ClosingQuoteOnItsOwnLineInAPluginFile) {
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        std::string text = kRulesAsWritten;
        if (crlf) {
            std::string converted;
            // The text has bare line feeds, so a carriage return before each one gives CR LF
            // pairs.
            for (char ch : text) converted += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            text = converted;
        }
        // The temporary file is removed when sourceFromText returns, so what rendering asks for
        // later cannot depend on reading that path again.
        auto plugin = test_plugin::sourceFromText(text);
        ASSERT_TRUE(plugin);
        EXPECT_EQ(rendering(plugin.get()), kExpectedRendering);
    }
}

// The sample's plug-in file saved with CR LF line ends reads as the one with
// LF: the same attributes with the same four strings, the same rule
// managers, and every option with the same default and order.
std::vector<std::string> everything(CKAVULCMachinePluginType* plugin) {
    std::vector<std::string> out;
    // Goes through the kinds by number up to the count. An absent manager still gets a line, so
    // one built for one file but not for the other shows as a difference.
    for (int k = 0; k < kCKAVULCAttributeManagerKindCount; ++k) {
        auto* manager = plugin->attributeManager(static_cast<CKAVULCAttributeManagerKind>(k));
        out.push_back("kind " + std::to_string(k) + (manager ? " built" : " absent"));
        if (!manager) continue;
        for (CFTypeRef item : cf::items(manager->ppdAttributes())) {
            auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
            out.push_back(text(attribute->attributeName()) + " " + text(attribute->specifierString()) + "/" +
                          text(attribute->humanReadableText()) + ": " + text(attribute->valueString()));
        }
    }
    for (const auto& option : plugin->ppdOptionManager()->sortedPPDOptions()) {
        std::ostringstream line;
        line << text(option->keyword()) << " default " << text(option->defaultChoice()) << " order "
             << option->order() << " choices " << option->choicesCount();
        out.push_back(line.str());
    }
    return out;
}

TEST_F(RuleLayout, SamplePluginFileWithCRLFLineEndsReadsAsWithLF) {
    // The path starts at CDM_SOURCE_DIR, so the sample tree must be there when the test runs; if
    // the file cannot be opened, the check on the stream ends the test.
    const std::string path =
        std::string(CDM_SOURCE_DIR) + "/sample/root/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string lf = bytes.str();
    // A carriage return already in the file would become CR CR LF in the loop below, and the two
    // sources would no longer differ in the form of their line ends alone.
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

    auto fromLF = CKAVULCMachinePluginType::initWithMachinePluginFilePath(str(path).get(), nullptr, cache.get());
    ASSERT_TRUE(fromLF);
    // A named object keeps the file until the test ends; an unnamed one would remove it before the
    // second load.
    test_plugin::TemporaryFile copy(crlf);
    auto fromCRLF =
        CKAVULCMachinePluginType::initWithMachinePluginFilePath(str(copy.path()).get(), nullptr, cache.get());
    ASSERT_TRUE(fromCRLF);
    const auto expected = everything(fromLF.get());
    // Two sources that both read almost nothing would also be equal, so the list must have more
    // than 20 lines before the comparison counts.
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(everything(fromCRLF.get()), expected);
}

}  // namespace
