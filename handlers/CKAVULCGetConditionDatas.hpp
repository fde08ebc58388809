// CKAVULCGetConditionDatas.hpp - handler of message 3403: every set of
// option values under which a condition-value rule yields a choice, nearest
// to the current settings first.
#pragma once

#include "handlers/CKAVULCGetConditionInfoOption.hpp"

#include <type_traits>
#include <unordered_map>

class CKAVULCPPDConditionValueAttributeManager;

class CKAVULCGetConditionDatas : public CKAVULCGetConditionInfoOption {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetConditionDatasMessage;

    using CKAVULCGetConditionInfoOption::CKAVULCGetConditionInfoOption;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Appends, for each line of the keyword's last loaded rule in the
    // manager whose result is the choice, its conditions with the forced
    // entries laid over them. No manager or rule appends nothing.
    static OSStatus addConditionDatasForOption(CFStringRef keyword, CFStringRef choice,
                                               const CKAVULCPPDConditionValueAttributeManager* manager,
                                               CFDictionaryRef forceSetDataInfo, CFMutableArrayRef conditionDatas);

    // The relation keys (descending option order) and the reference settings.
    struct RelationshipData {
        CFArrayRef relationKeys;
        CFDictionaryRef referenceSettings;
    };
    // The sum of 2^i over the relation keys at positions i that the
    // condition data holds with a value other than the reference's.
    static double settingsRelationshipValue(CFDictionaryRef conditionData, const RelationshipData& relationshipData);

    // The sort's context: each condition data's value is worked out once,
    // before the sort, so that comparisons only look values up.
    class RelationshipContext {
    public:
        explicit RelationshipContext(RelationshipData relationshipData) : mRelationshipData(relationshipData) {}
        void computeValues(CFArrayRef conditionDatas);
        double valueOf(const void* conditionData);

    private:
        RelationshipData mRelationshipData;
        std::unordered_map<const void*, double> mValues;
    };
};

// Ascending relationship value; the context is a
// CKAVULCGetConditionDatas::RelationshipContext.
CFComparisonResult SortItemsByChangeSettingsRelationship(const void* item1, const void* item2, void* context);

// 3403 is answered by extending the 3700 handler's condition information;
// cutting the two apart must be a deliberate change, not a slip.
static_assert(std::is_base_of_v<CKAVULCGetConditionInfoOption, CKAVULCGetConditionDatas>);
