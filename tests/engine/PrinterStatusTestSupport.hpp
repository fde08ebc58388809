// PrinterStatusTestSupport.hpp - the sample set up with the production ties
// (captions excepted) for the printer status store and its converters, and
// the edits of its tables that the cases need: the command data and the
// paper path table written from inline values, options added to the PPD
// and the "LFP" printer category in the plug-in.
#pragma once

#include "engine/UpdateTestSupport.hpp"

#include "resources/CKAVULCDriverDataFromPrinterStatusConverter.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"
#include "tests/harness/CFTestText.hpp"
#include "tests/harness/CFTestValues.hpp"
#include "tests/harness/TestNames.hpp"

namespace status_test {

using namespace update_test;
namespace tv = cdmtest;

class PrinterStatusEngine : public UpdateEngine {
protected:
    // A file of the tree written as an XML property list.
    void writePlist(const std::string& relative, CFTypeRef root) const {
        auto data = cf::adopt(CFPropertyListCreateData(nullptr, root, kCFPropertyListXMLFormat_v1_0, 0, nullptr));
        ASSERT_TRUE(data);
        write(relative, std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data.get())),
                                    static_cast<std::size_t>(CFDataGetLength(data.get()))));
    }
    // The model's command data and command specification.
    void writeCommandData(CFTypeRef root) const {
        writePlist(std::string(kCommandModule) + "/PX770.cmd", root);
        remove(std::string(kCommandModule) + "/PX770Legacy.cmd");
    }
    void writePaperPathTable(CFArrayRef items) const {
        writePlist(std::string(kModelFolder) + "/CommandSpec.xml",
                   tv::dict({{"PaperPath", tv::dict({{"ConvertTable", cf::retain<CFTypeRef>(items)}})}}).get());
    }
    void writePrintingModeTable(CFArrayRef items) const {
        writePlist(std::string(kModelFolder) + "/ConvertTable.xml",
                   tv::dict({{"PrintingMode", tv::dict({{"ConvertTable", cf::retain<CFTypeRef>(items)}})}}).get());
    }
    // The choices of an option replaced.
    void setChoices(const std::string& keyword, const std::vector<std::string>& choices) const {
        std::string lines;
        for (const auto& choice : choices) lines += "*" + keyword + " " + choice + "/" + choice + ": \"\"\n";
        editPPD("(\\*" + keyword + " [^\\n]*\\n)+", lines);
    }
    void makeLargeFormat() const { appendToPlugin("*QARNPrinterCategory: \"LFP-Test\""); }

    // The store the data manager holds after a status.
    static CKAVULCPrinterStatusDataManager& statusStore(const DM& dm) { return *dm->printerStatusDataManager(); }
};

// One paper path item of the command specification.
inline tv::Value pathItem(tv::Value m1, tv::Value m2, std::initializer_list<std::pair<const char*, tv::Value>> matching) {
    return tv::dict({{"ConvertParam", tv::dict({{"SetParam", tv::dict({{"Command_PPm1Value", m1},
                                                                        {"Command_PPm2Value", m2}})},
                                                 {"MatchingParam", tv::dict(matching)}})}});
}

// A media table entry: the printer's code for every paper size.
inline tv::Value anySize(long long code) { return tv::dict({{"-1", tv::integer(code)}}); }

// A dictionary's string values as text, for expectations.
inline std::map<std::string, std::string> shown(CFDictionaryRef values) {
    std::map<std::string, std::string> out;
    for (auto [key, value] : cf::entries(values)) {
        if (auto list = cf::as<CFArrayRef>(value)) {
            std::string joined;
            for (const auto& item : cdmtest::strings(list)) joined += (joined.empty() ? "" : ",") + item;
            out[text(cf::as<CFStringRef>(key))] = "[" + joined + "]";
        } else {
            out[text(cf::as<CFStringRef>(key))] = tv::show(value);
        }
    }
    return out;
}

}  // namespace status_test
