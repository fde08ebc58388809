// CKAVULCPPDPresetAttributeManager.cpp - presets and the look-up of a
// preset's variant by the values of its keyword order.
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

#include <string>
#include <string_view>

namespace {

// What stands in a variant key for a keyword the condition holds no value of.
constexpr std::u16string_view kMissingValueText = u"(null)";

}  // namespace

// Finds the preset that fits a name and a set of option values. The factory loads the presets
// first, then a second manager with the keyword orders of the same source. A look-up asks that
// second manager for the name's order, appends the condition's values to the name in that order,
// and searches the presets for the resulting text.
CF_DEFINE_TYPE_ID(CKAVULCPPDPresetAttributeManager)

CKAVULCPPDPresetAttributeManager::CKAVULCPPDPresetAttributeManager() : CKAVULCPPDAttributeManager(typeID()) {
    initializeClass();
}

CKAVULCPPDPresetAttributeManager::~CKAVULCPPDPresetAttributeManager() { cleanUpClass(); }

void CKAVULCPPDPresetAttributeManager::initializeClass() noexcept { mPresetKeywordOrderAttributeManagerP = nullptr; }

void CKAVULCPPDPresetAttributeManager::cleanUpClass() noexcept { mPresetKeywordOrderAttributeManagerP = nullptr; }

cf::Ref<CKAVULCPPDPresetAttributeManager*> CKAVULCPPDPresetAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNPreset);
    auto manager = CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDPresetAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDPresetAttribute>());
    // The null test has to come first: the keyword orders are stored in the manager just made, so
    // the second call needs an object to work on.
    if (!manager || manager->setupPPDPresetKeywordOrderAttribute(source) != kNoErr) return nullptr;
    return manager;
}

// setupPPDPresetKeywordOrderAttribute - a source whose orders cannot be
// loaded keeps its presets; every preset is then found by its name alone.
OSStatus CKAVULCPPDPresetAttributeManager::setupPPDPresetKeywordOrderAttribute(CKAVULCPPDAttributeSource* source) {
    mPresetKeywordOrderAttributeManagerP = CKAVULCPPDPresetKeywordOrderAttributeManager::initWithPPDFileType(source);
    return kNoErr;
}

CKAVULCPPDPresetAttribute* CKAVULCPPDPresetAttributeManager::ppdPresetAttributeToPresetKeyword(
    CFStringRef presetKeyword, CFDictionaryRef condition) const {
    if (!presetKeyword) return nullptr;
    std::u16string key(cf::view(presetKeyword));
    if (auto* order = presetKeywordOrderAttributeToPresetKeyword(presetKeyword)) {
        auto keywords = order->keywords();
        // An order whose keywords cannot be read ends the look-up with null; it does not fall back
        // to the bare name, as a name without an order does.
        if (!keywords) return nullptr;
        for (CFTypeRef keyword : cf::items(keywords.get())) {
            // The comma goes in before each value, also a missing one, so positions stay fixed.
            // For the name Photo, the order Size, Tray and a condition holding only Size = A4, the
            // key becomes "Photo,A4,(null)".
            key += u',';
            CFStringRef value = cf::get<CFStringRef>(condition, keyword);
            key += value ? cf::view(value) : kMissingValueText;
        }
    }
    auto keyString = cf::string(std::u16string_view(key));
    if (!keyString) return nullptr;
    return cf::as<CKAVULCPPDPresetAttribute*>(ppdAttributeForKeyword(keyString.get()));
}

CKAVULCPPDPresetKeywordOrderAttribute* CKAVULCPPDPresetAttributeManager::presetKeywordOrderAttributeToPresetKeyword(
    CFStringRef presetKeyword) const {
    if (!mPresetKeywordOrderAttributeManagerP) return nullptr;
    return mPresetKeywordOrderAttributeManagerP->presetKeywordOrderAttributeToPresetKeyword(presetKeyword);
}
