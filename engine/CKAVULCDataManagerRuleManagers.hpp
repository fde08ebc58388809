// CKAVULCDataManagerRuleManagers.hpp - one rule kind's manager of an
// attribute source (the PPD or the machine plug-in) as its own class; none
// for an absent source or manager.
#pragma once

#include "ppd/CKAVULCAttributeDataType.hpp"

template <class Manager>
Manager* ruleManagerOf(CKAVULCAttributeDataType* source,
                       CKAVULCPPDAttributeManager* (CKAVULCAttributeDataType::*accessor)() const) {
    return source ? dynamic_cast<Manager*>((source->*accessor)()) : nullptr;
}
