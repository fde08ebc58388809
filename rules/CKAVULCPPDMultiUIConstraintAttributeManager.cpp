// CKAVULCPPDMultiUIConstraintAttributeManager.cpp - multi-option UI
// constraints by constrained option, and the unconditional ones.
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

// Loads the multi-option constraints and looks them up by constrained keyword. setupPPDAttributes
// lets the base load and index them, then builds a second list from those without conditions,
// which forbid their choice whatever else is set. ppdUIConstraintsToKeyword reads the base's index
// and not that second list.
CF_DEFINE_TYPE_ID(CKAVULCPPDMultiUIConstraintAttributeManager)

CKAVULCPPDMultiUIConstraintAttributeManager::CKAVULCPPDMultiUIConstraintAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {
    initializeClass();
}

CKAVULCPPDMultiUIConstraintAttributeManager::~CKAVULCPPDMultiUIConstraintAttributeManager() { cleanUpClass(); }

void CKAVULCPPDMultiUIConstraintAttributeManager::initializeClass() noexcept { mForceConstraintInfosP = nullptr; }

void CKAVULCPPDMultiUIConstraintAttributeManager::cleanUpClass() noexcept { mForceConstraintInfosP = nullptr; }

cf::Ref<CKAVULCPPDMultiUIConstraintAttributeManager*> CKAVULCPPDMultiUIConstraintAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNUIConstraint);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDMultiUIConstraintAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDMultiUIConstraintAttribute>());
}

// setupPPDAttributes - skipped constraints never reach the list the force
// list is built from.
OSStatus CKAVULCPPDMultiUIConstraintAttributeManager::setupPPDAttributes(CKAVULCPPDAttributeSource* source,
                                                                         CFStringRef attributeName,
                                                                         AttributeClass attributeObjectClass) {
    const OSStatus status = CKAVULCPPDAttributeManager::setupPPDAttributes(source, attributeName, attributeObjectClass);
    if (status != kNoErr) return status;
    // Filled as a local and stored only when complete, so an error on the way leaves the former
    // force list in place.
    auto force = cf::mutableArray();
    if (!force) return kParamErr;
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto* constraint = cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item);
        // Any condition at all keeps a constraint out of the force list, because it then depends
        // on other options.
        if (!constraint || cf::count(constraint->conditionOptions()) != 0) continue;
        // An unconditional constraint on keyword K and choice C is listed as the string "K,C", not
        // as the attribute object.
        auto info = rule_fields::joinedKey(constraint->constraintKeyword(), constraint->constraintChoice());
        // One string that cannot be made fails the whole load, since a list with a gap would look
        // complete.
        if (!info) return kParamErr;
        CFArrayAppendValue(force.get(), info.get());
    }
    mForceConstraintInfosP = std::move(force);
    return kNoErr;
}

// None stands for both an unknown keyword and an emptied list, so a caller needs one test. The
// list is borrowed from the manager, not a copy.
CFArrayRef CKAVULCPPDMultiUIConstraintAttributeManager::ppdUIConstraintsToKeyword(CFStringRef keyword) const {
    auto* list = cf::as<CFArrayRef>(ppdAttributeForKeyword(keyword));
    // A key whose run-time constraints were all removed keeps an empty list;
    // it holds no constraint.
    return cf::count(list) != 0 ? list : nullptr;
}
