// CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp - the hierarchical menus
// of one attribute source, and the menu tree built from them.
#pragma once

#include "rules/CKAVULCLocalizeService.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttribute.hpp"

class CKAVULCPPDHierarchizedMenuInfoAttributeManager : public CKAVULCPPDAttributeManager {
public:
    // Menu data that leads back into itself would build an endless tree; a
    // request that goes deeper or makes more nodes than this fails with -50.
    static constexpr int kMaximumMenuDepth = 64;
    static constexpr int kMaximumMenuNodes = 100000;

    static CFTypeID typeID();
    static AttributeClass attributeClass();

    // Loads "QARNHierarchizedMenuInfo"; none when the load fails.
    static cf::Ref<CKAVULCPPDHierarchizedMenuInfoAttributeManager*> initWithPPDFileType(
        CKAVULCPPDAttributeSource* source);

    CKAVULCPPDHierarchizedMenuInfoAttributeManager();
    ~CKAVULCPPDHierarchizedMenuInfoAttributeManager() override;

    CKAVULCPPDHierarchizedMenuInfoAttribute* hierarchizedMenuInfoAttributeForKeyword(CFStringRef keyword,
                                                                                    CFStringRef choice) const;

    // The menu tree rooted at the option's choice: nodes of "DataID",
    // "DataValue", "Title" (when found) and "SubItems" (for a menu with
    // sub-items). None when any node fails; never a partial tree.
    cf::Ref<CFMutableDictionaryRef> hierarchizedMenuInfoForKeyword(CFStringRef keyword, CFStringRef choice,
                                                                  CKAVULCLocalizeService* localizeManager) const;
    // The same with the failure's status: -50 past the bounds above.
    OSStatus hierarchizedMenuInfoForKeyword(CFStringRef keyword, CFStringRef choice,
                                            CKAVULCLocalizeService* localizeManager,
                                            cf::Ref<CFMutableDictionaryRef>* menuInfo) const;

private:
    struct MenuBuild;
    OSStatus menuNode(CFStringRef keyword, CFStringRef choice, int depth, MenuBuild& build,
                      cf::Ref<CFMutableDictionaryRef>* node) const;
};
