// CKAVULCPPDHierarchizedMenuInfoAttributeManager.cpp - menu attributes by
// option and choice, and the recursive menu tree.
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

// What one tree request carries down the recursion.
struct CKAVULCPPDHierarchizedMenuInfoAttributeManager::MenuBuild {
    // May be null: leaves then get no title, but a node that has a menu attribute fails, because
    // its title is mandatory.
    CKAVULCLocalizeService* localizeManager;
    // Counts nodes over the whole tree, not per branch, because one MenuBuild is passed by
    // reference through all the recursion.
    int nodes;
    // The four key strings are made once per request and shared by its nodes.
    cf::Ref<CFStringRef> dataID;
    cf::Ref<CFStringRef> dataValue;
    cf::Ref<CFStringRef> title;
    cf::Ref<CFStringRef> subItems;
};

CF_DEFINE_TYPE_ID(CKAVULCPPDHierarchizedMenuInfoAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDHierarchizedMenuInfoAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDHierarchizedMenuInfoAttribute>();
}

cf::Ref<CKAVULCPPDHierarchizedMenuInfoAttributeManager*>
CKAVULCPPDHierarchizedMenuInfoAttributeManager::initWithPPDFileType(CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNHierarchizedMenuInfo);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDHierarchizedMenuInfoAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDHierarchizedMenuInfoAttributeManager::CKAVULCPPDHierarchizedMenuInfoAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

CKAVULCPPDHierarchizedMenuInfoAttributeManager::~CKAVULCPPDHierarchizedMenuInfoAttributeManager() = default;

CKAVULCPPDHierarchizedMenuInfoAttribute*
CKAVULCPPDHierarchizedMenuInfoAttributeManager::hierarchizedMenuInfoAttributeForKeyword(CFStringRef keyword,
                                                                                        CFStringRef choice) const {
    // Joins option and choice in the form of the attribute's spec, which is what the attribute
    // returns as its keyword.
    auto key = rule_fields::joinedKey(keyword, choice);
    return cf::as<CKAVULCPPDHierarchizedMenuInfoAttribute*>(ppdAttributeForKeyword(key.get()));
}

cf::Ref<CFMutableDictionaryRef> CKAVULCPPDHierarchizedMenuInfoAttributeManager::hierarchizedMenuInfoForKeyword(
    CFStringRef keyword, CFStringRef choice, CKAVULCLocalizeService* localizeManager) const {
    cf::Ref<CFMutableDictionaryRef> menuInfo;
    // Drops the status; callers that need to know why no tree came back use the overload with the
    // out-parameter.
    if (hierarchizedMenuInfoForKeyword(keyword, choice, localizeManager, &menuInfo) != kNoErr) return nullptr;
    return menuInfo;
}

OSStatus CKAVULCPPDHierarchizedMenuInfoAttributeManager::hierarchizedMenuInfoForKeyword(
    CFStringRef keyword, CFStringRef choice, CKAVULCLocalizeService* localizeManager,
    cf::Ref<CFMutableDictionaryRef>* menuInfo) const {
    return statusBoundary([&]() -> OSStatus {
        MenuBuild build{localizeManager,
                        0,
                        cf::string(menu_keys::kDataID),
                        cf::string(menu_keys::kDataValue),
                        cf::string(menu_keys::kTitle),
                        cf::string(menu_keys::kSubItems)};
        // The tree grows in a local ref and reaches menuInfo only on success, so a failed request
        // leaves the caller's ref unchanged.
        cf::Ref<CFMutableDictionaryRef> root;
        const OSStatus status = menuNode(keyword, choice, 0, build, &root);
        if (status != kNoErr) return status;
        if (menuInfo) *menuInfo = std::move(root);
        return kNoErr;
    });
}

// menuNode - one node and, depth first, its whole subtree. A menu attribute
// titles the node with its resolved key; a leaf takes the option's caption.
OSStatus CKAVULCPPDHierarchizedMenuInfoAttributeManager::menuNode(CFStringRef keyword, CFStringRef choice, int depth,
                                                                 MenuBuild& build,
                                                                 cf::Ref<CFMutableDictionaryRef>* node) const {
    // Also stops a sub-item whose dictionary lacks its option or choice, since menuNode passes
    // those on unchecked.
    if (!keyword || !choice) return kParamErr;
    // The root has depth 0, so depth 64 is still accepted and 65 fails. The counter is raised
    // before the test, so node 100000 passes and the next one fails. The depth bound ends loops;
    // the node bound ends wide trees: with two sub-items in every menu, the levels down to depth
    // 16 would already hold 131071 nodes.
    if (depth > kMaximumMenuDepth || ++build.nodes > kMaximumMenuNodes) return kParamErr;
    auto made = cf::mutableDictionary();
    if (!made) return kParamErr;
    CFDictionarySetValue(made.get(), build.dataID.get(), keyword);
    CFDictionarySetValue(made.get(), build.dataValue.get(), choice);

    // This lookup alone decides the kind of node: with a menu attribute it becomes a titled menu,
    // without one it ends the branch as a leaf.
    auto* menu = hierarchizedMenuInfoAttributeForKeyword(keyword, choice);
    if (!menu) {
        // A leaf without a caption (a choice the option lacks, as the root's
        // "0" often is) is still a node, only without a title.
        cf::Ref<CFStringRef> caption;
        // A failed caption lookup is not passed on as an error; the caption is cleared so that
        // nothing left by the failed call can become the title.
        if (build.localizeManager &&
            build.localizeManager->localizeControlCaptionString(keyword, choice, nullptr, &caption) != kNoErr)
            caption = nullptr;
        if (caption) CFDictionarySetValue(made.get(), build.title.get(), caption.get());
        *node = std::move(made);
        return kNoErr;
    }

    cf::Ref<CFStringRef> title;
    // Unlike a leaf's caption, a menu's title must resolve. With no localize service title stays
    // none, and the next check fails the node and with it the whole tree.
    if (build.localizeManager) title = build.localizeManager->updateLocalizeString(menu->menuInfoLocalizeKeyword());
    if (!title) return kParamErr;
    CFDictionarySetValue(made.get(), build.title.get(), title.get());

    auto items = menu->menuItems();
    if (!items) return kParamErr;
    // A menu with an empty item list is valid and simply has no "SubItems" key, so readers must
    // expect the key to be absent.
    if (cf::count(items.get()) > 0) {
        auto subItems = cf::mutableArray();
        if (!subItems) return kParamErr;
        for (CFTypeRef item : cf::items(items.get())) {
            auto* entry = static_cast<CFDictionaryRef>(item);
            CFStringRef subKeyword = cf::get<CFStringRef>(entry, build.dataID.get());
            CFStringRef subChoice = cf::get<CFStringRef>(entry, build.dataValue.get());
            cf::Ref<CFMutableDictionaryRef> child;
            // If "A,1" lists "B,2" and "B,2" lists "A,1", the calls run at depths 0, 1, 2 and so
            // on until depth 65 is refused.
            const OSStatus status = menuNode(subKeyword, subChoice, depth + 1, build, &child);
            // The first failing descendant ends every level above it, and the partly built nodes
            // are released with their local refs.
            if (status != kNoErr) return status;
            // Appending as each child returns keeps the sub-items in the order of the attribute's
            // value.
            CFArrayAppendValue(subItems.get(), child.get());
        }
        CFDictionarySetValue(made.get(), build.subItems.get(), subItems.get());
    }
    *node = std::move(made);
    return kNoErr;
}
