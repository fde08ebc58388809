// CKAVULCPPDUICurrentValueFixAttributeManager.hpp - the
// "QARNUICurrentValueFix" rules of one source, in load order (they have no
// lookup key).
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttribute.hpp"

class CKAVULCPPDUICurrentValueFixAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDUICurrentValueFixAttributeManager();

    static cf::Ref<CKAVULCPPDUICurrentValueFixAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    CFArrayRef ppdUICurrentValueFixAttributes() const { return ppdAttributes(); }
};
