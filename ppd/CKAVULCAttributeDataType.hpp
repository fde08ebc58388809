// CKAVULCAttributeDataType.hpp - the common face of the two files that carry
// PPD-style attributes (the queue's PPD and the machine plug-in file): two
// primitives that each source implements, generic accessors built on them,
// the rule and option managers the source owns, and the localized twin to
// which keyword and manager questions are forwarded.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDAttributeSource.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <array>
#include <cstdint>

class CKAVULCAttributeAnalyzeManager;
class CKAVULCPPDOptionManager;

// The rule managers of a source, in the order in which they are made; the
// option manager is made between the cut-paper widths and the menus.
enum class CKAVULCAttributeManagerKind : int {
    Preset,
    HelpTag,
    MultiUIConstraint,
    LinkValue,
    ConstrainedValue,
    UICurrentValueFix,
    LocalizedString,
    ConditionValue,
    DynamicLocalize,
    AvailableWidth,
    LFPCutPaperAvailableWidth,
    HierarchizedMenuInfo,
    ExtendItemInfo,
    LinkValueWithPreviousCondition,
};
inline constexpr int kCKAVULCAttributeManagerKindCount = 14;

class CKAVULCAttributeDataType : public cf::Object, public CKAVULCPPDAttributeSource {
public:
    static CFTypeID typeID();

    CKAVULCAttributeDataType();
    ~CKAVULCAttributeDataType() override;

    // ---- primitives (this class has no attributes: both answer -50).
    // A subclass that overrides them should add
    //   using CKAVULCAttributeDataType::attributeCountForKeyword;
    // so that the generic overload stays visible.
    OSStatus attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                     cf::Ref<CKAVULCPPDAttribute*>* attribute) override;
    virtual OSStatus attributeCountForKeyword(CFStringRef keyword, std::uint32_t* count);

    // ---- generic accessors: none or 0 on any failure; answered by the twin
    // when the source holds one.
    std::uint32_t attributeCountForKeyword(CFStringRef keyword) override;
    cf::Ref<CKAVULCPPDAttribute*> attributeForKeyword(CFStringRef keyword, std::uint32_t index);
    cf::Ref<CKAVULCPPDAttribute*> attributeForKeyword(CFStringRef keyword);
    cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword, std::uint32_t index);
    cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) override;
    // Every attribute (value) of the name in index order; none for an absent
    // name or when any one of them cannot be had.
    cf::Ref<CFArrayRef> attributesForKeyword(CFStringRef keyword);
    cf::Ref<CFArrayRef> attributeValueStringsForKeyword(CFStringRef keyword);

    // ---- manager accessors (the twin's managers when a twin is held).
    // The rule kinds' own manager classes derive from the base manager; each
    // kind's accessor answers its manager as that base.
    CKAVULCPPDAttributeManager* attributeManager(CKAVULCAttributeManagerKind kind) const;
    CKAVULCPPDAttributeManager* ppdPresetAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdHelpTagAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdMultiUIConstraintAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdLinkValueAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdConstrainedValueAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdUICurrentValueFixAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdLocalizedStringAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdConditionValueAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdDynamicLocalizeAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdAvailableWidthAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdLFPCutPaperAvailableWidthAttributeManager() const;
    CKAVULCPPDOptionManager* ppdOptionManager() const;
    CKAVULCPPDAttributeManager* ppdHierarchizedMenuInfoAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdExtendItemInfoAttributeManager() const;
    CKAVULCPPDAttributeManager* ppdLinkValueWithPreviousConditionAttributeManager() const;

    // ---- never forwarded
    CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() const override {
        return mAttributeAnalyzeManagerP.get();
    }
    CFStringRef language() const { return mLanguageP.get(); }
    CKAVULCAttributeDataType* localizedAttributeDataType() const { return mLocalizedAttributeDataTypeP.get(); }

    // ---- manager set-up: the fifteen set-ups in their order; 0 unless a
    // set-up itself fails (a manager that cannot be built is left absent).
    // A PPD source extends it with its own managers.
    virtual OSStatus setupAttributeManagers();
    OSStatus setupPresetAttributeManager();
    OSStatus setupHelpTagAttributeManager();
    OSStatus setupMultiUIConstraintAttributeManager();
    OSStatus setupLinkValueAttributeManager();
    OSStatus setupConstrainedValueAttributeManager();
    OSStatus setupUICurrentValueFixAttributeManager();
    OSStatus setupLocalizedStringAttributeManager();
    OSStatus setupConditionValueAttributeManager();
    OSStatus setupDynamicLocalizeAttributeManager();
    OSStatus setupPPDAvailableWidthAttributeManager();
    OSStatus setupPPDLFPCutPaperAvailableWidthAttributeManager();
    OSStatus setupPPDOptionManager();
    OSStatus setupPPDHierarchizedMenuInfoAttributeManager();
    OSStatus setupPPDExtendItemInfoAttributeManager();
    OSStatus setupPPDLinkValueWithPreviousConditionAttributeManager();

protected:
    explicit CKAVULCAttributeDataType(CFTypeID kindTypeID);

    // The option manager of this kind of source (the PPD's groups, the
    // plug-in's "OpenUI" attributes); none here: a bare source has no options.
    virtual cf::Ref<CKAVULCPPDOptionManager*> makePPDOptionManager();

    void setAttributeAnalyzeManager(CKAVULCAttributeAnalyzeManager* cache);
    void setLanguage(CFStringRef language);
    void setLocalizedAttributeDataType(CKAVULCAttributeDataType* twin);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus setupRuleManager(CKAVULCAttributeManagerKind kind);
    CKAVULCPPDAttributeManager* ownRuleManager(CKAVULCAttributeManagerKind kind) const;

    // The managers, indexed by kind (the option manager on its own).
    std::array<cf::Ref<CKAVULCPPDAttributeManager*>, kCKAVULCAttributeManagerKindCount> mRuleManagers;
    cf::Ref<CKAVULCPPDOptionManager*> mPPDOptionManagerP;
    cf::Ref<CKAVULCAttributeDataType*> mLocalizedAttributeDataTypeP;
    cf::Ref<CKAVULCAttributeAnalyzeManager*> mAttributeAnalyzeManagerP;
    cf::Ref<CFStringRef> mLanguageP;
};
