// CKAVULCAttributeDataTypeLocalize.cpp - an attribute source's text managers.
#include "ppd/CKAVULCAttributeDataTypeLocalize.hpp"

#include "ppd/CKAVULCAttributeDataType.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"

// Collects six of a source's rule managers as bare pointers, each cast from the base class that
// the accessors answer to its own class. A manager that is absent or of another class comes out
// null without disturbing the others.
CKAVULCLocalizeRuleManagers localizeRuleManagersOf(const CKAVULCAttributeDataType* source) {
    if (!source) return {};
    // The values are matched by position, so their order has to follow the members of the struct.
    // Swapping two lines here without the struct breaks the match.
    return {
        dynamic_cast<CKAVULCPPDDynamicLocalizeAttributeManager*>(source->ppdDynamicLocalizeAttributeManager()),
        dynamic_cast<CKAVULCPPDExtendItemInfoAttributeManager*>(source->ppdExtendItemInfoAttributeManager()),
        dynamic_cast<CKAVULCPPDPresetAttributeManager*>(source->ppdPresetAttributeManager()),
        dynamic_cast<CKAVULCPPDHelpTagAttributeManager*>(source->ppdHelpTagAttributeManager()),
        dynamic_cast<CKAVULCPPDLocalizedStringAttributeManager*>(source->ppdLocalizedStringAttributeManager()),
        dynamic_cast<CKAVULCPPDMultiUIConstraintAttributeManager*>(source->ppdMultiUIConstraintAttributeManager()),
    };
}
