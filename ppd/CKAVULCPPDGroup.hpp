// CKAVULCPPDGroup.hpp - one option group of a PPD over its libcups record,
// with its options and subgroups made when the group is made.
#pragma once

#include "ppd/CKAVULCPPDOption.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cups/ppd.h>

#include <cstdint>
#include <vector>

class CKAVULCPPDFileType;

class CKAVULCPPDGroup : public cf::Object {
public:
    using OptionList = std::vector<cf::Ref<CKAVULCPPDOption*>>;
    using GroupList = std::vector<cf::Ref<CKAVULCPPDGroup*>>;

    static CFTypeID typeID();

    // InitializeCleanupMethod: none when an option or subgroup cannot be made.
    static cf::Ref<CKAVULCPPDGroup*> initWithPPDGroupType(ppd_group_t* group, CKAVULCPPDFileType* ppdFileType);
    ~CKAVULCPPDGroup() override;

    // PPDGroupMethod
    OSStatus setupPPDOptions(CKAVULCPPDFileType* ppdFileType);
    OSStatus setupPPDSubGroups(CKAVULCPPDFileType* ppdFileType);

    // AccessorMethod
    cf::Ref<CFStringRef> groupName() const;
    cf::Ref<CFStringRef> humanReadableGroupName() const;
    std::int32_t optionsCount() const;
    std::int32_t subGroupsCount() const;
    const OptionList& options() const { return mPPDOptionsP; }
    const GroupList& subGroups() const { return mPPDSubGroupsP; }
    // Subgroups' options (depth first) before the group's own.
    OptionList recursivelyOptions() const;

    ppd_group_t* ppdGroupType() const { return mPPDGroupTypeP; }

private:
    CKAVULCPPDGroup();
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    void appendRecursivelyOptions(OptionList& list) const;

    ppd_group_t* mPPDGroupTypeP = nullptr;
    OptionList mPPDOptionsP;
    GroupList mPPDSubGroupsP;
    CKAVULCPPDFileType* mPPDFileTypeP = nullptr;  // not owned
};
