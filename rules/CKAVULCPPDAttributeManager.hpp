// CKAVULCPPDAttributeManager.hpp - the base of every rule manager: loads all
// attributes of one name from an attribute source as objects of one kind,
// keeps them in load order, indexes them by lookup key, takes run-time
// additions and removals, and holds the condition test of the rule kinds.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDAttributeSource.hpp"

#include <utility>
#include <vector>


class CKAVULCPPDAttributeManager : public cf::Object {
public:
    using AttributeClass = CKAVULCPPDAttribute::Class;

    static CFTypeID typeID();

    // ---- InitializeCleanupMethod
    // A manager of class M (M derives from this class), loaded from the
    // source; none when the load fails.
    template <class M = CKAVULCPPDAttributeManager, class... Args>
    static cf::Ref<M*> initWithPPDFileType(CKAVULCPPDAttributeSource* source, CFStringRef attributeName,
                                           AttributeClass attributeObjectClass, Args&&... args) {
        auto manager = cf::make<M>(std::forward<Args>(args)...);
        const OSStatus status = statusBoundary(
            [&] { return manager->setupPPDAttributes(source, attributeName, attributeObjectClass); });
        if (status != kNoErr) return nullptr;
        return manager;
    }

    CKAVULCPPDAttributeManager();
    ~CKAVULCPPDAttributeManager() override;

    // ---- overridable steps
    // Loads every attribute of the name and replaces the list and the index.
    virtual OSStatus setupPPDAttributes(CKAVULCPPDAttributeSource* source, CFStringRef attributeName,
                                        AttributeClass attributeObjectClass);
    // YES when the index holds a list of objects per key.
    virtual bool isArrayAttributeInfoValue() const;

    // ---- run-time lines
    OSStatus addAttributes(CFArrayRef attributes, AttributeClass attributeClass, CKAVULCAttributeAnalyzeManager* cache);
    OSStatus removeAttributes(CFArrayRef attributes);

    // ---- the condition test: every condition with a non-empty choice has
    // exactly that value in the setting.
    static bool isContainedConditionValues(CFArrayRef choices, CFArrayRef keys, CFDictionaryRef setting);

    // ---- AccessorMethod
    CFMutableArrayRef ppdAttributes() const { return mPPDAttributesP.get(); }
    // The object under the key, or the list of them for kinds that index lists.
    CFTypeRef ppdAttributeForKeyword(CFStringRef keyword) const;

protected:
    explicit CKAVULCPPDAttributeManager(CFTypeID kindTypeID);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    void indexAttribute(CFMutableDictionaryRef index, CKAVULCPPDAttribute* object) const;
    void unindexAttribute(CKAVULCPPDAttribute* object);

    cf::Ref<CFMutableArrayRef> mPPDAttributesP;
    cf::Ref<CFMutableDictionaryRef> mPPDAttributeInfoP;
    // Which object each run-time addition made from which given attribute,
    // in addition order, so that removal finds what it has to take out.
    std::vector<std::pair<cf::Ref<CKAVULCPPDAttribute*>, cf::Ref<CKAVULCPPDAttribute*>>> mAddedAttributes;
};
