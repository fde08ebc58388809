// CKAVULCAttributeDataTypeLocalize.hpp - the rule managers of an attribute
// source that the localisation manager reads texts from, in the form the
// resources layer takes them.
#pragma once

#include "resources/CKAVULCLocalizeDataSource.hpp"

class CKAVULCAttributeDataType;

// Each manager none while the source (or it) is absent; not owned.
CKAVULCLocalizeRuleManagers localizeRuleManagersOf(const CKAVULCAttributeDataType* source);
