// DiscPublisherPPD.hpp - a disc publisher made from the sample PPD: its
// filter is the disc publisher's, it has the publishing options, and its
// queue carries the utility's preferences the test gives. A model name
// (the "*Product", without its parentheses) may replace the sample's.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cdmtest {

using PPDAttributes = std::vector<std::pair<std::string, std::string>>;  // name, value

inline constexpr char kDiscPublisherFilterLine[] =
    "*cupsFilter: \"application/vnd.cups-raster 0 rastertokwmqcdp\"\n";

// The publishing options: publish mode, the disc types of stackers 1 and 2
// (choices named by disc type), stacker 3's output, the supply stacker's
// auto item, the disc types with their names, and the supply stacker whose
// captions hold the disc type name's placeholder.
inline constexpr char kDiscPublisherOptions[] = R"(*OpenGroup: QARN_Publish/Publishing
*OpenUI *QARN_PubM/Publish Mode: PickOne
*OrderDependency: 20 AnySetup *QARN_PubM
*DefaultQARN_PubM: 1
*QARN_PubM 0/Batch: ""
*QARN_PubM 1/Standard: ""
*QARN_PubM 2/External: ""
*CloseUI: *QARN_PubM
*OpenUI *QARN_DiT1/Stacker 1 Disc: PickOne
*OrderDependency: 21 AnySetup *QARN_DiT1
*DefaultQARN_DiT1: 13
*QARN_DiT1 11/CD-R: ""
*QARN_DiT1 12/DVD-R: ""
*QARN_DiT1 13/BD-R: ""
*CloseUI: *QARN_DiT1
*OpenUI *QARN_DiT2/Stacker 2 Disc: PickOne
*OrderDependency: 22 AnySetup *QARN_DiT2
*DefaultQARN_DiT2: 13
*QARN_DiT2 11/CD-R: ""
*QARN_DiT2 12/DVD-R: ""
*QARN_DiT2 13/BD-R: ""
*CloseUI: *QARN_DiT2
*OpenUI *QARN_OuS3/Stacker 3 Output: PickOne
*OrderDependency: 23 AnySetup *QARN_OuS3
*DefaultQARN_OuS3: 1
*QARN_OuS3 0/Off: ""
*QARN_OuS3 1/On: ""
*CloseUI: *QARN_OuS3
*OpenUI *QARN_SuS4/Automatic Supply: PickOne
*OrderDependency: 24 AnySetup *QARN_SuS4
*DefaultQARN_SuS4: 1
*QARN_SuS4 0/Off: ""
*QARN_SuS4 1/On: ""
*CloseUI: *QARN_SuS4
*OpenUI *QARN_DiTy/Disc Type: PickOne
*OrderDependency: 25 AnySetup *QARN_DiTy
*DefaultQARN_DiTy: 13
*QARN_DiTy 11/CD-R Printable: ""
*QARN_DiTy 12/DVD-R Printable: ""
*QARN_DiTy 13/BD-R Printable: ""
*CloseUI: *QARN_DiTy
*OpenUI *QARN_SuSt/Supply Stacker: PickOne
*OrderDependency: 26 AnySetup *QARN_SuSt
*DefaultQARN_SuSt: 1
*QARN_SuSt 1/Stacker 1 (%@): ""
*QARN_SuSt 2/Stacker 2 (%@): ""
*QARN_SuSt 3/Stacker 3 (%@ from %@): ""
*QARN_SuSt 4/Manual Feed: ""
*CloseUI: *QARN_SuSt
*CloseGroup: QARN_Publish
)";

// The sample PPD's text turned into a disc publisher's.
inline std::string discPublisherPPD(std::string ppd, const PPDAttributes& utilityAttributes,
                                    const std::string& modelName = {}) {
    if (!modelName.empty()) {
        const std::string product = "*Product: \"(Zanvo PixelJet 770)\"";
        const auto at = ppd.find(product);
        if (at != std::string::npos) ppd.replace(at, product.size(), "*Product: \"(" + modelName + ")\"");
    }
    // The disc publisher's filter takes the place of the sample's.
    std::string added;
    const std::string filter = "*cupsFilter:";
    if (const auto line = ppd.find(filter); line != std::string::npos) {
        ppd.replace(line, ppd.find('\n', line) + 1 - line, kDiscPublisherFilterLine);
    } else {
        added = kDiscPublisherFilterLine;
    }
    for (const auto& [name, value] : utilityAttributes) added += "*" + name + ": \"" + value + "\"\n";
    added += kDiscPublisherOptions;
    const std::string marker = "*% French\n";
    const auto at = ppd.find(marker);
    ppd.insert(at == std::string::npos ? ppd.size() : at, added + "\n");
    return ppd;
}

}  // namespace cdmtest
