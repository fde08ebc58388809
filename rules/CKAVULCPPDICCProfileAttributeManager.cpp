// CKAVULCPPDICCProfileAttributeManager.cpp - the colour profiles of a PPD.
#include "rules/CKAVULCPPDICCProfileAttributeManager.hpp"

#include "rules/CKAVULCPPDAttributeSource.hpp"

// Loads the colour profiles, rewrites their conditions with the qualifier keywords the PPD names,
// and picks a profile for a setting. The order matters: the base loader must have made the
// profiles before setupPPDICCProfileAttributeQualifier can go over them, and matching relies on
// the conditions that step leaves behind. initWithPPDFileType runs both steps and returns a
// manager only if both succeed.
CF_DEFINE_TYPE_ID(CKAVULCPPDICCProfileAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDICCProfileAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDICCProfileAttribute>();
}

cf::Ref<CKAVULCPPDICCProfileAttributeManager*> CKAVULCPPDICCProfileAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(kCKAVULCICCProfileAttributeName);
    auto manager = CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDICCProfileAttributeManager>(
        source, name.get(), attributeClass());
    if (!manager || manager->setupPPDICCProfileAttributeQualifier(source) != kNoErr) return nullptr;
    return manager;
}

CKAVULCPPDICCProfileAttributeManager::CKAVULCPPDICCProfileAttributeManager() : CKAVULCPPDAttributeManager(typeID()) {}

CKAVULCPPDICCProfileAttributeManager::~CKAVULCPPDICCProfileAttributeManager() = default;

// setupPPDICCProfileAttributeQualifier: the positions the PPD names replace
// the defaults in every profile.
OSStatus CKAVULCPPDICCProfileAttributeManager::setupPPDICCProfileAttributeQualifier(CKAVULCPPDAttributeSource* source) {
    if (!source) return kParamErr;
    // Looks up one qualifier attribute in the source; an empty result means that the PPD does not
    // name that position.
    auto value = [source](const char* name) { return source->valueStringForKeyword(cf::string(name).get()); };
    const auto qualifier1 = value(kCKAVULCICCQualifier1AttributeName);
    const auto qualifier2 = value(kCKAVULCICCQualifier2AttributeName);
    const auto qualifier3 = value(kCKAVULCICCQualifier3AttributeName);
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto* profile = cf::as<CKAVULCPPDICCProfileAttribute*>(item);
        if (!profile) continue;
        // An unnamed position keeps its default. If only the second is named, as "InputSlot", the
        // spec "RGB.Tray1.600dpi" asks for ColorModel=RGB, InputSlot=Tray1 and Resolution=600dpi.
        // After a failure the remaining setters are skipped.
        OSStatus status = qualifier1 ? profile->setICCQualifier1(qualifier1.get()) : kNoErr;
        if (status == kNoErr && qualifier2) status = profile->setICCQualifier2(qualifier2.get());
        if (status == kNoErr && qualifier3) status = profile->setICCQualifier3(qualifier3.get());
        // Profiles handled before the failing one keep their new keywords; initWithPPDFileType
        // then discards the whole manager.
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

CKAVULCPPDICCProfileAttribute* CKAVULCPPDICCProfileAttributeManager::ppdICCProfileAttributeIncludeSetting(
    CFDictionaryRef setting) const {
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto* profile = cf::as<CKAVULCPPDICCProfileAttribute*>(item);
        if (!profile) continue;
        // Every qualifier value is non-empty, so a keyword missing from the
        // setting fails its condition.
        const bool holds = isContainedConditionValues(profile->conditionChoices(), profile->conditionOptions(), setting);
        // The first match wins, so when several profiles fit the setting, their order in the list
        // decides.
        if (holds) return profile;
    }
    return nullptr;
}
