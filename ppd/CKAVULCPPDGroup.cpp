// CKAVULCPPDGroup.cpp - a PPD option group over its libcups record.
#include "ppd/CKAVULCPPDGroup.hpp"

#include "ppd/CKAVULCPPDFileTypeText.hpp"

CFTypeID CKAVULCPPDGroup::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDGroup");
    return id;
}

CKAVULCPPDGroup::CKAVULCPPDGroup() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDGroup::~CKAVULCPPDGroup() { cleanUpClass(); }

OSStatus CKAVULCPPDGroup::initializeClass() {
    mPPDGroupTypeP = nullptr;
    mPPDFileTypeP = nullptr;
    return kNoErr;
}

OSStatus CKAVULCPPDGroup::cleanUpClass() {
    mPPDOptionsP.clear();
    mPPDSubGroupsP.clear();
    mPPDFileTypeP = nullptr;
    return kNoErr;
}

cf::Ref<CKAVULCPPDGroup*> CKAVULCPPDGroup::initWithPPDGroupType(ppd_group_t* group, CKAVULCPPDFileType* ppdFileType) {
    if (!group) return nullptr;
    auto self = cf::Ref<CKAVULCPPDGroup*>::adopt(new CKAVULCPPDGroup());
    self->mPPDGroupTypeP = group;
    if (self->setupPPDSubGroups(ppdFileType) != kNoErr) return nullptr;
    if (self->setupPPDOptions(ppdFileType) != kNoErr) return nullptr;
    return self;
}

OSStatus CKAVULCPPDGroup::setupPPDOptions(CKAVULCPPDFileType* ppdFileType) {
    OptionList list;
    const std::int32_t n = optionsCount();
    list.reserve(n > 0 ? std::size_t(n) : 0);
    for (std::int32_t i = 0; i < n; ++i) {
        auto option = CKAVULCPPDOption::initWithPPDOptionType(&mPPDGroupTypeP->options[i], ppdFileType);
        if (!option) return kParamErr;
        list.push_back(std::move(option));
    }
    mPPDOptionsP = std::move(list);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
}

OSStatus CKAVULCPPDGroup::setupPPDSubGroups(CKAVULCPPDFileType* ppdFileType) {
    GroupList list;
    const std::int32_t n = subGroupsCount();
    list.reserve(n > 0 ? std::size_t(n) : 0);
    for (std::int32_t i = 0; i < n; ++i) {
        auto group = initWithPPDGroupType(&mPPDGroupTypeP->subgroups[i], ppdFileType);
        if (!group) return kParamErr;
        list.push_back(std::move(group));
    }
    mPPDSubGroupsP = std::move(list);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDGroup::groupName() const {
    return mPPDGroupTypeP ? CKAVULCPPDStringFromRecordText(mPPDGroupTypeP->name) : nullptr;
}

cf::Ref<CFStringRef> CKAVULCPPDGroup::humanReadableGroupName() const {
    return mPPDGroupTypeP ? CKAVULCPPDStringFromRecordText(mPPDGroupTypeP->text) : nullptr;
}

std::int32_t CKAVULCPPDGroup::optionsCount() const {
    return mPPDGroupTypeP ? std::int32_t(mPPDGroupTypeP->num_options) : 0;
}

std::int32_t CKAVULCPPDGroup::subGroupsCount() const {
    return mPPDGroupTypeP ? std::int32_t(mPPDGroupTypeP->num_subgroups) : 0;
}

void CKAVULCPPDGroup::appendRecursivelyOptions(OptionList& list) const {
    for (const auto& sub : mPPDSubGroupsP) sub->appendRecursivelyOptions(list);
    list.insert(list.end(), mPPDOptionsP.begin(), mPPDOptionsP.end());
}

CKAVULCPPDGroup::OptionList CKAVULCPPDGroup::recursivelyOptions() const {
    OptionList list;
    appendRecursivelyOptions(list);
    return list;
}
