// CKAVULCGetMachineAttributePanes.cpp - the pane list of message 3000: the
// "QARNPaneInfo" attributes of both sources, less the double-side pane where
// the printer cannot print on both sides and the panes the system removes.
#include "handlers/CKAVULCGetMachineAttribute.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

#include <string>
#include <unordered_set>
#include <utility>

using table_value::text;
namespace key = machine_attribute;

namespace {

// Keeps the order of the source list, which later becomes the order of the panes.
void appendAll(CFMutableArrayRef list, CFArrayRef attributes) {
    for (CFTypeRef attribute : cf::items(attributes)) CFArrayAppendValue(list, attribute);
}

// Whether two of the attributes share a spec; attributes without one share
// nothing.
bool hasDuplicateSpec(CFArrayRef attributes) {
    // Holds copies of the text, so two specs match by their characters and not by being the same
    // string object.
    std::unordered_set<std::u16string> specs;
    for (CFTypeRef item : cf::items(attributes)) {
        auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
        CFStringRef spec = attribute ? attribute->specifierString() : nullptr;
        // The insertion itself is the test: it reports false when the text is already in the set,
        // and the search stops at that first repeat.
        if (spec && !specs.insert(cf::u16(spec)).second) return true;
    }
    return false;
}

}  // namespace

cf::Ref<CFArrayRef> CKAVULCGetMachineAttribute::ppdAndMachineAttributesForKeyword(CFStringRef keyword) {
    CKAVULCMachinePluginType* plugin = system()->machinePluginType();
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    cf::Ref<CFArrayRef> fromPlugin = plugin ? plugin->attributesForKeyword(keyword) : nullptr;
    cf::Ref<CFArrayRef> fromPPD = ppd ? ppd->attributesForKeyword(keyword) : nullptr;
    if (cf::count(fromPlugin.get()) == 0 && cf::count(fromPPD.get()) == 0) return nullptr;

    // The plug-in's attributes go in before the PPD's, so its panes come first in the finished
    // list.
    auto gathered = cf::mutableArray();
    appendAll(gathered.get(), fromPlugin.get());
    appendAll(gathered.get(), fromPPD.get());
    const bool bothSources = cf::count(fromPlugin.get()) > 0 && cf::count(fromPPD.get()) > 0;
    // The check covers the whole gathered list but runs just when both sources contribute. Plug-in
    // specs A and B with a PPD spec B give none; a PPD with B twice and no plug-in attributes is
    // returned as it is.
    if (bothSources && hasDuplicateSpec(gathered.get())) return nullptr;
    return gathered;
}

// The keys in their order; the first missing value ends the entry.
cf::Ref<CFDictionaryRef> CKAVULCGetMachineAttribute::paneEntry(CFTypeRef item) {
    // An item that is no attribute or has no spec comes back as an empty dictionary rather than
    // null, which lets the caller append the result without a test.
    auto entry = cf::mutableDictionary();
    auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
    if (!attribute) return entry;
    CFStringRef spec = attribute->specifierString();
    if (!spec) return entry;
    CFDictionarySetValue(entry.get(), text(key::kPaneIdentifier), spec);
    CFStringRef nibName = attribute->valueString();
    if (!nibName) return entry;
    CFDictionarySetValue(entry.get(), text(key::kNibName), nibName);
    CKAVULCDataManager* manager = dataManager();
    CKAVULCLocalizeManager* localizer = manager ? manager->localizeManager() : nullptr;
    CFStringRef title = attribute->humanReadableText();
    // The title is the attribute's readable text after localization. Without a localizer, a text
    // or a localized result, the entry ends with its identifier and nib name.
    cf::Ref<CFStringRef> localized = localizer && title ? localizer->updateLocalizeString(title) : nullptr;
    if (!localized) return entry;
    CFDictionarySetValue(entry.get(), text(key::kTitle), localized.get());
    return entry;
}

// The double-side pane stays where two-sided printing or face-down output
// may be offered.
bool CKAVULCGetMachineAttribute::keepsDoubleSidePane() {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCDataRangeManager* ranges = manager ? manager->dataRangeManager() : nullptr;
    // With no ranges to ask, the pane is treated as not offered and is dropped.
    if (!ranges) return false;
    for (const char* option : {option_keywords::kQARN_DSPr, option_keywords::kQARN_FDwn}) {
        CKAVULCDataRange* range = ranges->dataRangeForKeyword(text(option));
        // One of the two options offering "1" is enough, so face-down output alone keeps the pane.
        if (range && range->isAvailableDataValue(text(key::kEnabledChoice))) return true;
    }
    return false;
}

OSStatus CKAVULCGetMachineAttribute::paneInfoFromMachinePluginType(Value& value, Source& source) {
    cf::Ref<CFArrayRef> panes = ppdAndMachineAttributesForKeyword(text(attribute_names::kQARNPaneInfo));
    // No list means either that neither source has panes or that the two together repeat a spec;
    // both end in -50.
    if (!panes) return kParamErr;
    // The removal list is optional: when it is none, nothing is removed and the rule goes on.
    cf::Ref<CFArrayRef> removals = ppdAndMachineAttributesForKeyword(text(attribute_names::kQARNSystemRemovePaneInfo));
    std::unordered_set<std::u16string> removed;
    for (CFTypeRef item : cf::items(removals.get())) {
        auto* removal = cf::as<CKAVULCPPDAttribute*>(item);
        // A removal needs the value "1"; one with another value leaves its pane in place.
        if (removal && removal->specifierString() && cf::equal(removal->valueString(), key::kEnabledChoice)) {
            removed.insert(cf::u16(removal->specifierString()));
        }
    }

    auto result = cf::mutableArray();
    for (CFTypeRef item : cf::items(panes.get())) {
        auto* pane = cf::as<CKAVULCPPDAttribute*>(item);
        CFStringRef spec = pane ? pane->specifierString() : nullptr;
        // The ranges are consulted just for the double-side pane, since the spec is compared
        // first.
        if (cf::equal(spec, option_keywords::kQARN_Pane_DoubleSidePrint) && !keepsDoubleSidePane()) continue;
        // A pane without a spec cannot be named by a removal, so it stays and appears as an empty
        // dictionary.
        if (spec && removed.count(cf::u16(spec))) continue;
        CFArrayAppendValue(result.get(), paneEntry(item).get());
    }
    // Filtering may leave the list empty, and that is still a success. The source is 0 for the
    // list as a whole, even when some panes came from the PPD.
    value = std::move(result);
    source = key::kMachineInfo;
    return kNoErr;
}
