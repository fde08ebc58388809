// CKAVULCAttributeDataType.cpp - the attribute data source: generic
// accessors over the two primitives, the managers in their creation order,
// and forwarding to the localized twin.
#include "ppd/CKAVULCAttributeDataType.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

namespace {

using Kind = CKAVULCAttributeManagerKind;
using ManagerFactory = cf::Ref<CKAVULCPPDAttributeManager*> (*)(CKAVULCAttributeDataType* source);

// One rule manager kind and how its manager is made (each manager knows the
// attribute name it loads).
struct RuleManagerEntry {
    // Read only by the compile-time check below; set-up finds a row by its position.
    Kind kind;
    // May throw: setupRuleManager runs it inside a status boundary.
    ManagerFactory make;
};

// Gives each manager class a function of the same signature, so that one table can hold them. The
// class must offer a static initWithPPDFileType taking the source, and its result must convert to
// a reference to the base manager.
template <class M>
cf::Ref<CKAVULCPPDAttributeManager*> make(CKAVULCAttributeDataType* source) {
    return cf::Ref<CKAVULCPPDAttributeManager*>(M::initWithPPDFileType(source));
}

// The localized strings are loaded under the source's language.
cf::Ref<CKAVULCPPDAttributeManager*> makeLocalizedStrings(CKAVULCAttributeDataType* source) {
    // The language is read at the moment the manager is made, so setLanguage has to come before
    // the set-up. Setting another language later does not run this factory again.
    return cf::Ref<CKAVULCPPDAttributeManager*>(
        CKAVULCPPDLocalizedStringAttributeManager::initWithPPDFileType(source, source->language()));
}

// A row's index is the number of its kind, and the same index selects the slot in mRuleManagers. A
// new kind therefore needs a row here, a set-up step in the list of setupAttributeManagers and,
// for access by name, an accessor line.
constexpr RuleManagerEntry kRuleManagers[kCKAVULCAttributeManagerKindCount] = {
    {Kind::Preset, &make<CKAVULCPPDPresetAttributeManager>},
    {Kind::HelpTag, &make<CKAVULCPPDHelpTagAttributeManager>},
    {Kind::MultiUIConstraint, &make<CKAVULCPPDMultiUIConstraintAttributeManager>},
    {Kind::LinkValue, &make<CKAVULCPPDLinkValueAttributeManager>},
    {Kind::ConstrainedValue, &make<CKAVULCPPDConstrainedValueAttributeManager>},
    {Kind::UICurrentValueFix, &make<CKAVULCPPDUICurrentValueFixAttributeManager>},
    {Kind::LocalizedString, &makeLocalizedStrings},
    {Kind::ConditionValue, &make<CKAVULCPPDConditionValueAttributeManager>},
    {Kind::DynamicLocalize, &make<CKAVULCPPDDynamicLocalizeAttributeManager>},
    {Kind::AvailableWidth, &make<CKAVULCPPDAvailableWidthAttributeManager>},
    {Kind::LFPCutPaperAvailableWidth, &make<CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager>},
    {Kind::HierarchizedMenuInfo, &make<CKAVULCPPDHierarchizedMenuInfoAttributeManager>},
    {Kind::ExtendItemInfo, &make<CKAVULCPPDExtendItemInfoAttributeManager>},
    {Kind::LinkValueWithPreviousCondition, &make<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager>},
};

// Compares each row's kind with its index. With HelpTag and Preset exchanged, index 0 would hold
// kind 1 and the build would stop. A row left out at the end is zero-filled, so it reads as kind 0
// at a higher index and is caught as well.
constexpr bool entriesFollowKinds() {
    for (int i = 0; i < kCKAVULCAttributeManagerKindCount; ++i) {
        if (static_cast<int>(kRuleManagers[i].kind) != i) return false;
    }
    return true;
}
static_assert(entriesFollowKinds(), "the table lists the kinds in their creation order");

constexpr std::size_t slot(Kind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCAttributeDataType)

CKAVULCAttributeDataType::CKAVULCAttributeDataType() : CKAVULCAttributeDataType(typeID()) {}

// Takes the type ID as a parameter so that a subclass can register under its own; the default
// constructor passes the ID of this class.
CKAVULCAttributeDataType::CKAVULCAttributeDataType(CFTypeID kindTypeID) : cf::Object(kindTypeID) {
    initializeClass();
}

// Clearing the members here fixes the order of release, which would otherwise follow from the
// order of their declaration in the class.
CKAVULCAttributeDataType::~CKAVULCAttributeDataType() { cleanUpClass(); }

// Puts the object in its empty state: no twin, so the accessors work on this object, and no
// managers, so each manager accessor answers null until the set-up has run.
void CKAVULCAttributeDataType::initializeClass() noexcept {
    for (auto& manager : mRuleManagers) manager = nullptr;
    mPPDOptionManagerP = nullptr;
    mLocalizedAttributeDataTypeP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
    mLanguageP = nullptr;
}

// cleanUpClass - managers first (they were made from this source), then the
// twin, the cache and the language.
void CKAVULCAttributeDataType::cleanUpClass() noexcept {
    for (std::size_t i = 0; i < mRuleManagers.size(); ++i) {
        // The option manager goes at the place it has in the set-up order, just before the
        // hierarchized menu manager. That kind has index 11, so rule managers 0 to 10 are released
        // first, then the option manager, then 11 to 13.
        if (i == slot(Kind::HierarchizedMenuInfo)) mPPDOptionManagerP = nullptr;
        mRuleManagers[i] = nullptr;
    }
    mLocalizedAttributeDataTypeP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
    mLanguageP = nullptr;
}

// ---- primitives ------------------------------------------------------------

OSStatus CKAVULCAttributeDataType::attributeDataForKeyword(CFStringRef, std::uint32_t, cf::Ref<CKAVULCPPDAttribute*>*) {
    // This class has no data of its own. With both primitives failing and no twin set, the counts
    // are 0 and the attribute, value and list accessors answer null; a subclass supplies the real
    // source.
    return kParamErr;
}

OSStatus CKAVULCAttributeDataType::attributeCountForKeyword(CFStringRef, std::uint32_t*) { return kParamErr; }

// ---- generic accessors -----------------------------------------------------

std::uint32_t CKAVULCAttributeDataType::attributeCountForKeyword(CFStringRef keyword) {
    // The twin is asked first, and while one is set this object's own primitive is not used. The
    // other generic accessors begin the same way, so a count and the attributes fetched by index
    // come from the same source.
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->attributeCountForKeyword(keyword);
    std::uint32_t count = 0;
    // The second argument selects the primitive over this accessor. The boundary turns an
    // exception into a status, and a count written before a failure is discarded, so callers
    // cannot tell a failure from a keyword with no attributes.
    const OSStatus status = statusBoundary([&] { return attributeCountForKeyword(keyword, &count); });
    return status == kNoErr ? count : 0;
}

cf::Ref<CKAVULCPPDAttribute*> CKAVULCAttributeDataType::attributeForKeyword(CFStringRef keyword, std::uint32_t index) {
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->attributeForKeyword(keyword, index);
    cf::Ref<CKAVULCPPDAttribute*> attribute;
    const OSStatus status = statusBoundary([&] { return attributeDataForKeyword(keyword, index, &attribute); });
    // An attribute stored by a primitive that then failed is dropped here. A success that stored
    // none also answers null, so callers need only the one test.
    if (status != kNoErr) return nullptr;
    return attribute;
}

cf::Ref<CKAVULCPPDAttribute*> CKAVULCAttributeDataType::attributeForKeyword(CFStringRef keyword) {
    // Index 0 is the first attribute under the keyword.
    return attributeForKeyword(keyword, 0);
}

cf::Ref<CFStringRef> CKAVULCAttributeDataType::valueStringForKeyword(CFStringRef keyword, std::uint32_t index) {
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->valueStringForKeyword(keyword, index);
    auto attribute = attributeForKeyword(keyword, index);
    if (!attribute) return nullptr;
    // The string is borrowed from the attribute, whose local reference ends with this function;
    // retaining it lets the string outlive that.
    return cf::retain(attribute->valueString());
}

cf::Ref<CFStringRef> CKAVULCAttributeDataType::valueStringForKeyword(CFStringRef keyword) {
    return valueStringForKeyword(keyword, 0);
}

cf::Ref<CFArrayRef> CKAVULCAttributeDataType::attributesForKeyword(CFStringRef keyword) {
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->attributesForKeyword(keyword);
    auto list = cf::mutableArray();
    const std::uint32_t count = attributeCountForKeyword(keyword);
    // No attributes gives null, not an empty list, so callers must test the result before they
    // count or walk it.
    if (!list || count == 0) return nullptr;
    for (std::uint32_t index = 0; index < count; ++index) {
        auto attribute = attributeForKeyword(keyword, index);
        // The list is complete or absent: if the second of three attributes cannot be read, the
        // first is dropped as well. Positions in a returned list thus match the attribute indices.
        if (!attribute) return nullptr;
        // The array keeps its own hold on the attribute, since the local reference ends with each
        // pass.
        CFArrayAppendValue(list.get(), attribute.cf());
    }
    return list;
}

cf::Ref<CFArrayRef> CKAVULCAttributeDataType::attributeValueStringsForKeyword(CFStringRef keyword) {
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->attributeValueStringsForKeyword(keyword);
    auto list = cf::mutableArray();
    const std::uint32_t count = attributeCountForKeyword(keyword);
    if (!list || count == 0) return nullptr;
    for (std::uint32_t index = 0; index < count; ++index) {
        auto value = valueStringForKeyword(keyword, index);
        // Stricter than attributesForKeyword: an attribute that exists but yields no value string
        // also makes the whole answer null.
        if (!value) return nullptr;
        CFArrayAppendValue(list.get(), value.get());
    }
    return list;
}

// ---- managers ----------------------------------------------------------------

CKAVULCPPDAttributeManager* CKAVULCAttributeDataType::ownRuleManager(CKAVULCAttributeManagerKind kind) const {
    const std::size_t i = slot(kind);
    // A kind beyond the table answers null, the same as a manager that was not set up or could not
    // be built.
    return i < mRuleManagers.size() ? mRuleManagers[i].get() : nullptr;
}

CKAVULCPPDAttributeManager* CKAVULCAttributeDataType::attributeManager(CKAVULCAttributeManagerKind kind) const {
    // Goes to the twin without looking at this object's managers, even if the twin lacks the one
    // asked for. ownRuleManager is the way to reach this object's own.
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->attributeManager(kind);
    return ownRuleManager(kind);
}

// Each generated accessor goes through attributeManager, so the redirection to the twin holds for
// the named accessors too.
#define CDM_RULE_MANAGER_ACCESSOR(ACCESSOR, KIND)                                   \
    CKAVULCPPDAttributeManager* CKAVULCAttributeDataType::ACCESSOR() const {        \
        return attributeManager(Kind::KIND);                                        \
    }
CDM_RULE_MANAGER_ACCESSOR(ppdPresetAttributeManager, Preset)
CDM_RULE_MANAGER_ACCESSOR(ppdHelpTagAttributeManager, HelpTag)
CDM_RULE_MANAGER_ACCESSOR(ppdMultiUIConstraintAttributeManager, MultiUIConstraint)
CDM_RULE_MANAGER_ACCESSOR(ppdLinkValueAttributeManager, LinkValue)
CDM_RULE_MANAGER_ACCESSOR(ppdConstrainedValueAttributeManager, ConstrainedValue)
CDM_RULE_MANAGER_ACCESSOR(ppdUICurrentValueFixAttributeManager, UICurrentValueFix)
CDM_RULE_MANAGER_ACCESSOR(ppdLocalizedStringAttributeManager, LocalizedString)
CDM_RULE_MANAGER_ACCESSOR(ppdConditionValueAttributeManager, ConditionValue)
CDM_RULE_MANAGER_ACCESSOR(ppdDynamicLocalizeAttributeManager, DynamicLocalize)
CDM_RULE_MANAGER_ACCESSOR(ppdAvailableWidthAttributeManager, AvailableWidth)
CDM_RULE_MANAGER_ACCESSOR(ppdLFPCutPaperAvailableWidthAttributeManager, LFPCutPaperAvailableWidth)
CDM_RULE_MANAGER_ACCESSOR(ppdHierarchizedMenuInfoAttributeManager, HierarchizedMenuInfo)
CDM_RULE_MANAGER_ACCESSOR(ppdExtendItemInfoAttributeManager, ExtendItemInfo)
CDM_RULE_MANAGER_ACCESSOR(ppdLinkValueWithPreviousConditionAttributeManager, LinkValueWithPreviousCondition)
#undef CDM_RULE_MANAGER_ACCESSOR

CKAVULCPPDOptionManager* CKAVULCAttributeDataType::ppdOptionManager() const {
    // Follows the same redirection as the rule managers, so option and rule managers come from one
    // source.
    if (auto twin = mLocalizedAttributeDataTypeP.get()) return twin->ppdOptionManager();
    return mPPDOptionManagerP.get();
}

// setupAttributeManagers - the fifteen set-ups in their fixed order.
OSStatus CKAVULCAttributeDataType::setupAttributeManagers() {
    // The order matters because each rule manager's factory is given this source: a manager that
    // asks it for another while being built finds those of earlier steps, and null for later ones.
    // The option manager is twelfth, after the cut paper width manager and before the hierarchized
    // menu manager.
    OSStatus (CKAVULCAttributeDataType::*const steps[])() = {
        &CKAVULCAttributeDataType::setupPresetAttributeManager,
        &CKAVULCAttributeDataType::setupHelpTagAttributeManager,
        &CKAVULCAttributeDataType::setupMultiUIConstraintAttributeManager,
        &CKAVULCAttributeDataType::setupLinkValueAttributeManager,
        &CKAVULCAttributeDataType::setupConstrainedValueAttributeManager,
        &CKAVULCAttributeDataType::setupUICurrentValueFixAttributeManager,
        &CKAVULCAttributeDataType::setupLocalizedStringAttributeManager,
        &CKAVULCAttributeDataType::setupConditionValueAttributeManager,
        &CKAVULCAttributeDataType::setupDynamicLocalizeAttributeManager,
        &CKAVULCAttributeDataType::setupPPDAvailableWidthAttributeManager,
        &CKAVULCAttributeDataType::setupPPDLFPCutPaperAvailableWidthAttributeManager,
        &CKAVULCAttributeDataType::setupPPDOptionManager,
        &CKAVULCAttributeDataType::setupPPDHierarchizedMenuInfoAttributeManager,
        &CKAVULCAttributeDataType::setupPPDExtendItemInfoAttributeManager,
        &CKAVULCAttributeDataType::setupPPDLinkValueWithPreviousConditionAttributeManager,
    };
    for (auto step : steps) {
        const OSStatus status = (this->*step)();
        // The steps defined below answer kNoErr even when a manager cannot be built, so an absent
        // manager does not keep the following ones from being made.
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

// setupRuleManager - replaces the kind's manager; one that cannot be built
// (a malformed attribute of its name) is left absent without failing.
OSStatus CKAVULCAttributeDataType::setupRuleManager(CKAVULCAttributeManagerKind kind) {
    auto& field = mRuleManagers[slot(kind)];
    // Cleared before the new manager is made, so a failed rebuild leaves the slot empty and not
    // filled with a manager from an earlier set-up. While the factory runs, ownRuleManager answers
    // null for this kind.
    field = nullptr;
    if (auto make = kRuleManagers[slot(kind)].make) {
        // The status is dropped on purpose. If the factory throws, the assignment does not take
        // place and the slot stays null, which is how the accessors report an absent manager.
        statusBoundary([&] { field = make(this); });
    }
    return kNoErr;
}

// The named steps share one signature, so setupAttributeManagers can call them from a list; each
// only picks the kind. They build on this object even when a twin is set, although the accessors
// then answer from the twin.
OSStatus CKAVULCAttributeDataType::setupPresetAttributeManager() { return setupRuleManager(Kind::Preset); }
OSStatus CKAVULCAttributeDataType::setupHelpTagAttributeManager() { return setupRuleManager(Kind::HelpTag); }
OSStatus CKAVULCAttributeDataType::setupMultiUIConstraintAttributeManager() {
    return setupRuleManager(Kind::MultiUIConstraint);
}
OSStatus CKAVULCAttributeDataType::setupLinkValueAttributeManager() { return setupRuleManager(Kind::LinkValue); }
OSStatus CKAVULCAttributeDataType::setupConstrainedValueAttributeManager() {
    return setupRuleManager(Kind::ConstrainedValue);
}
OSStatus CKAVULCAttributeDataType::setupUICurrentValueFixAttributeManager() {
    return setupRuleManager(Kind::UICurrentValueFix);
}
OSStatus CKAVULCAttributeDataType::setupLocalizedStringAttributeManager() {
    return setupRuleManager(Kind::LocalizedString);
}
OSStatus CKAVULCAttributeDataType::setupConditionValueAttributeManager() {
    return setupRuleManager(Kind::ConditionValue);
}
OSStatus CKAVULCAttributeDataType::setupDynamicLocalizeAttributeManager() {
    return setupRuleManager(Kind::DynamicLocalize);
}
OSStatus CKAVULCAttributeDataType::setupPPDAvailableWidthAttributeManager() {
    return setupRuleManager(Kind::AvailableWidth);
}
OSStatus CKAVULCAttributeDataType::setupPPDLFPCutPaperAvailableWidthAttributeManager() {
    return setupRuleManager(Kind::LFPCutPaperAvailableWidth);
}
OSStatus CKAVULCAttributeDataType::setupPPDHierarchizedMenuInfoAttributeManager() {
    return setupRuleManager(Kind::HierarchizedMenuInfo);
}
OSStatus CKAVULCAttributeDataType::setupPPDExtendItemInfoAttributeManager() {
    return setupRuleManager(Kind::ExtendItemInfo);
}
OSStatus CKAVULCAttributeDataType::setupPPDLinkValueWithPreviousConditionAttributeManager() {
    return setupRuleManager(Kind::LinkValueWithPreviousCondition);
}

OSStatus CKAVULCAttributeDataType::setupPPDOptionManager() {
    // Same pattern as setupRuleManager: clear, try to make, and leave null on an exception. The
    // option manager has its own member because it is not one of the rule manager kinds.
    mPPDOptionManagerP = nullptr;
    statusBoundary([&] { mPPDOptionManagerP = makePPDOptionManager(); });
    return kNoErr;
}

// Makes none here, so the set-up succeeds and ppdOptionManager answers null unless a subclass
// provides one.
cf::Ref<CKAVULCPPDOptionManager*> CKAVULCAttributeDataType::makePPDOptionManager() { return nullptr; }

// ---- state for subclasses ------------------------------------------------------

void CKAVULCAttributeDataType::setAttributeAnalyzeManager(CKAVULCAttributeAnalyzeManager* cache) {
    // Holds a reference to the cache until it is replaced or cleanUpClass runs. The accessors here
    // do not consult it.
    mAttributeAnalyzeManagerP = cf::retain(cache);
}

// Must precede setupLocalizedStringAttributeManager, which hands this language to its manager.
void CKAVULCAttributeDataType::setLanguage(CFStringRef language) { mLanguageP = cf::retain(language); }

void CKAVULCAttributeDataType::setLocalizedAttributeDataType(CKAVULCAttributeDataType* twin) {
    // From here on the generic and manager accessors answer from the twin; null returns them to
    // this object. A twin consults its own twin in turn, so the chain must end: a source that is
    // its own twin, or two that name each other, would recurse without end and also keep each
    // other alive.
    mLocalizedAttributeDataTypeP = cf::retain(twin);
}
