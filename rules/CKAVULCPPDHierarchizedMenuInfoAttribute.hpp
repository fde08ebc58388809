// CKAVULCPPDHierarchizedMenuInfoAttribute.hpp - "QARNHierarchizedMenuInfo":
// for one choice of one option, a menu title key (the text part) and the
// ordered sub-items, each an option and a choice, written as a condition list.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

// Keys of a menu node and of the sub-item dictionaries.
namespace menu_keys {
inline constexpr char kDataID[] = "DataID";
inline constexpr char kDataValue[] = "DataValue";
inline constexpr char kTitle[] = "Title";
inline constexpr char kSubItems[] = "SubItems";
}  // namespace menu_keys

class CKAVULCPPDHierarchizedMenuInfoAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDHierarchizedMenuInfoAttribute();
    ~CKAVULCPPDHierarchizedMenuInfoAttribute() override;

    OSStatus setupAttributeData() override;

    CFStringRef menuInfoOption() const { return mMenuInfoOptionP.get(); }
    CFStringRef menuInfoChoice() const { return mMenuInfoChoiceP.get(); }
    CFStringRef menuInfoLocalizeKeyword() const { return humanReadableText(); }
    // A new list of {"DataID": keyword, "DataValue": choice} per sub-item.
    cf::Ref<CFMutableArrayRef> menuItems() const;
    CFStringRef attributeKeyword() const override { return specifierString(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFStringRef> mMenuInfoOptionP;
    cf::Ref<CFStringRef> mMenuInfoChoiceP;
    cf::Ref<CFMutableArrayRef> mMenuItemOptionsP;
    cf::Ref<CFMutableArrayRef> mMenuItemChoicesP;
};
