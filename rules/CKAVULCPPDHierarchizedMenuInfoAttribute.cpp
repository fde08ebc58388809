// CKAVULCPPDHierarchizedMenuInfoAttribute.cpp - parse of menu attributes.
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"
#include "rules/CKAVULCPPDExtendItemInfoSpec.hpp"

#include <algorithm>

// Parses one menu attribute into an option, a choice and two parallel lists, where entry i of the
// options and entry i of the choices together form sub-item i. setupAttributeData has to succeed
// before the accessors have parsed data to return. menuItems then pairs the lists up again into
// new dictionaries at each call, so a caller can change the returned list without touching the
// stored ones.
CF_DEFINE_TYPE_ID(CKAVULCPPDHierarchizedMenuInfoAttribute)

CKAVULCPPDHierarchizedMenuInfoAttribute::CKAVULCPPDHierarchizedMenuInfoAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDHierarchizedMenuInfoAttribute::~CKAVULCPPDHierarchizedMenuInfoAttribute() { cleanUpClass(); }

void CKAVULCPPDHierarchizedMenuInfoAttribute::initializeClass() noexcept {
    mMenuInfoOptionP = nullptr;
    mMenuInfoChoiceP = nullptr;
    mMenuItemOptionsP = nullptr;
    mMenuItemChoicesP = nullptr;
}

void CKAVULCPPDHierarchizedMenuInfoAttribute::cleanUpClass() noexcept { initializeClass(); }

// setupAttributeData - "Keyword,Choice" spec, then the whole value as one
// condition list of sub-items.
OSStatus CKAVULCPPDHierarchizedMenuInfoAttribute::setupAttributeData() {
    cf::Ref<CFStringRef> option;
    cf::Ref<CFStringRef> choice;
    // The comma is required here: a menu belongs to one choice of an option, so a spec with a
    // keyword alone is refused.
    OSStatus status = rule_spec::separateSpecPair(*this, specifierString(), true, &option, &choice);
    if (status != kNoErr) return status;
    cf::Ref<CFMutableArrayRef> options;
    cf::Ref<CFMutableArrayRef> choices;
    CFStringRef value = valueString();
    status = separatekeywordsAndChoicesFromString(value, rule_fields::wholeRange(value), &options, &choices);
    if (status != kNoErr) return status;
    // The fields change only once both the spec and the value have parsed, so a failed parse
    // leaves the four of them as they were and never mixes old and new data.
    mMenuInfoOptionP = std::move(option);
    mMenuInfoChoiceP = std::move(choice);
    mMenuItemOptionsP = std::move(options);
    mMenuItemChoicesP = std::move(choices);
    return kNoErr;
}

cf::Ref<CFMutableArrayRef> CKAVULCPPDHierarchizedMenuInfoAttribute::menuItems() const {
    auto items = cf::mutableArray();
    if (!items) return nullptr;
    auto dataID = cf::string(menu_keys::kDataID);
    auto dataValue = cf::string(menu_keys::kDataValue);
    // Taking the shorter count keeps both index reads in range even if the lists differ in length.
    const CFIndex n = std::min(cf::count(mMenuItemOptionsP.get()), cf::count(mMenuItemChoicesP.get()));
    for (CFIndex i = 0; i < n; ++i) {
        auto item = cf::mutableDictionary();
        // A failure midway gives up the whole list, so a caller never takes a shortened menu for a
        // complete one.
        if (!item) return nullptr;
        CFDictionarySetValue(item.get(), dataID.get(), CFArrayGetValueAtIndex(mMenuItemOptionsP.get(), i));
        CFDictionarySetValue(item.get(), dataValue.get(), CFArrayGetValueAtIndex(mMenuItemChoicesP.get(), i));
        CFArrayAppendValue(items.get(), item.get());
    }
    return items;
}
