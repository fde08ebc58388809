// CKAVULCPPDGroup.cpp - a PPD option group over its libcups record.
#include "ppd/CKAVULCPPDGroup.hpp"

#include "rules/CKAVULCPPDRecordText.hpp"

#include <optional>

// Wraps a libcups group record, with its nested subgroups and options, in reference-counted
// objects. initWithPPDGroupType builds the whole tree at once: it stores the record first, because
// both setup steps read their arrays and counts from it, and then wraps subgroups and options.
// Names and counts are read from the record at each call, so the record must stay valid as long as
// the wrapper is used.
CF_DEFINE_TYPE_ID(CKAVULCPPDGroup)

CKAVULCPPDGroup::CKAVULCPPDGroup() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDGroup::~CKAVULCPPDGroup() { cleanUpClass(); }

void CKAVULCPPDGroup::initializeClass() noexcept {
    mPPDGroupTypeP = nullptr;
    mPPDFileTypeP = nullptr;
}

void CKAVULCPPDGroup::cleanUpClass() noexcept {
    mPPDOptionsP.clear();
    mPPDSubGroupsP.clear();
    mPPDFileTypeP = nullptr;
}

cf::Ref<CKAVULCPPDGroup*> CKAVULCPPDGroup::initWithPPDGroupType(ppd_group_t* group, CKAVULCPPDFileType* ppdFileType) {
    if (!group) return nullptr;
    auto self = cf::Ref<CKAVULCPPDGroup*>::adopt(new CKAVULCPPDGroup());
    self->mPPDGroupTypeP = group;
    // All or nothing: if any nested subgroup or option fails, the half-built group is released on
    // return and the caller gets null.
    if (self->setupPPDSubGroups(ppdFileType) != kNoErr) return nullptr;
    if (self->setupPPDOptions(ppdFileType) != kNoErr) return nullptr;
    return self;
}

namespace {

// One wrapper per entry of a record array, in order; none at the first
// entry that cannot be wrapped.
template <class List, class Record, class Make>
std::optional<List> wrapEach(Record* records, std::int32_t count, Make&& make) {
    List list;
    // A count of zero or less reserves nothing and skips the loop. The result is then an empty
    // list, which is a success, unlike nullopt.
    list.reserve(count > 0 ? std::size_t(count) : 0);
    for (std::int32_t i = 0; i < count; ++i) {
        auto wrapper = make(&records[i]);
        if (!wrapper) return std::nullopt;
        list.push_back(std::move(wrapper));
    }
    return list;
}

}  // namespace

OSStatus CKAVULCPPDGroup::setupPPDOptions(CKAVULCPPDFileType* ppdFileType) {
    auto list = wrapEach<OptionList>(mPPDGroupTypeP->options, optionsCount(), [&](ppd_option_t* option) {
        return CKAVULCPPDOption::initWithPPDOptionType(option, ppdFileType);
    });
    if (!list) return kParamErr;
    // Stored only once every option is wrapped, so a failure leaves the member as it was.
    mPPDOptionsP = std::move(*list);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
}

OSStatus CKAVULCPPDGroup::setupPPDSubGroups(CKAVULCPPDFileType* ppdFileType) {
    // Calls back into initWithPPDGroupType, so each subgroup arrives complete with its own
    // subgroups and options.
    auto list = wrapEach<GroupList>(mPPDGroupTypeP->subgroups, subGroupsCount(),
                                    [&](ppd_group_t* group) { return initWithPPDGroupType(group, ppdFileType); });
    if (!list) return kParamErr;
    mPPDSubGroupsP = std::move(*list);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDGroup::groupName() const {
    return mPPDGroupTypeP ? CKAVULCPPDStringFromRecordText(mPPDGroupTypeP->name) : nullptr;
}

cf::Ref<CFStringRef> CKAVULCPPDGroup::humanReadableGroupName() const {
    if (!mPPDGroupTypeP) return nullptr;
    return CKAVULCPPDStringFromRecordText(mPPDGroupTypeP->text, kCKAVULCPPDRecordGroupTitleCutLength);
}

std::int32_t CKAVULCPPDGroup::optionsCount() const {
    // Without a record the count is 0, so a loop over it does nothing.
    return mPPDGroupTypeP ? std::int32_t(mPPDGroupTypeP->num_options) : 0;
}

std::int32_t CKAVULCPPDGroup::subGroupsCount() const {
    return mPPDGroupTypeP ? std::int32_t(mPPDGroupTypeP->num_subgroups) : 0;
}

void CKAVULCPPDGroup::appendRecursivelyOptions(OptionList& list) const {
    // Subgroups come first at every depth: a group with options A and B and a subgroup holding C
    // yields C, A, B. The one list is passed down, so each level appends to it directly.
    for (const auto& sub : mPPDSubGroupsP) sub->appendRecursivelyOptions(list);
    list.insert(list.end(), mPPDOptionsP.begin(), mPPDOptionsP.end());
}

CKAVULCPPDGroup::OptionList CKAVULCPPDGroup::recursivelyOptions() const {
    OptionList list;
    appendRecursivelyOptions(list);
    return list;
}
