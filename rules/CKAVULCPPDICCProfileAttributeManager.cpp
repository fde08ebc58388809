// CKAVULCPPDICCProfileAttributeManager.cpp - the colour profiles of a PPD.
#include "rules/CKAVULCPPDICCProfileAttributeManager.hpp"

#include "ppd/CKAVULCAttributeDataType.hpp"

CFTypeID CKAVULCPPDICCProfileAttributeManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDICCProfileAttributeManager");
    return id;
}

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDICCProfileAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDICCProfileAttribute>();
}

cf::Ref<CKAVULCPPDICCProfileAttributeManager*> CKAVULCPPDICCProfileAttributeManager::initWithPPDFileType(
    CKAVULCAttributeDataType* source) {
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
OSStatus CKAVULCPPDICCProfileAttributeManager::setupPPDICCProfileAttributeQualifier(CKAVULCAttributeDataType* source) {
    if (!source) return kParamErr;
    const char* names[3] = {kCKAVULCICCQualifier1AttributeName, kCKAVULCICCQualifier2AttributeName,
                            kCKAVULCICCQualifier3AttributeName};
    cf::Ref<CFStringRef> qualifiers[3];
    for (int i = 0; i < 3; ++i) qualifiers[i] = source->valueStringForKeyword(cf::string(names[i]).get());
    using Setter = OSStatus (CKAVULCPPDICCProfileAttribute::*)(CFStringRef);
    const Setter setters[3] = {&CKAVULCPPDICCProfileAttribute::setICCQualifier1,
                               &CKAVULCPPDICCProfileAttribute::setICCQualifier2,
                               &CKAVULCPPDICCProfileAttribute::setICCQualifier3};
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto* profile = cf::as<CKAVULCPPDICCProfileAttribute*>(item);
        if (!profile) continue;
        for (int i = 0; i < 3; ++i) {
            if (!qualifiers[i]) continue;
            const OSStatus status = (profile->*setters[i])(qualifiers[i].get());
            if (status != kNoErr) return status;
        }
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
        if (holds) return profile;
    }
    return nullptr;
}
