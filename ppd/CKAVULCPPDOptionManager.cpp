// CKAVULCPPDOptionManager.cpp - options by keyword.
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include "ppd/CKAVULCAttributeDataType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDGroup.hpp"

#include <algorithm>

namespace {

// Collects options into one set that is looked up by keyword and listed in the order keywords were
// first entered. The set is filled from a PPD file's groups, from a source's OpenUI attributes
// through a maker function, or by adding options from elsewhere. Entering and adding treat
// duplicates differently: entering replaces the held option, adding keeps it. The key, value and
// sorted lists are built on first request and then kept, so options have to be in place before a
// list is asked for.
constexpr char kOpenUIAttributeName[] = "OpenUI";

}  // namespace

void CKAVULCPPDOptionManager::Options::enter(CKAVULCPPDOption* option) {
    std::u16string key(cf::view(option->keyword()));
    // The key is copied here because it is still needed for the order list below. After entering
    // A, B and a second A, the order is still A, B, but A now gives the second option.
    auto [it, added] = byKeyword.try_emplace(key, nullptr);
    it->second = cf::retain(option);
    if (added) order.push_back(std::move(key));
}

CF_DEFINE_TYPE_ID(CKAVULCPPDOptionManager)

CKAVULCPPDOptionManager::CKAVULCPPDOptionManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDOptionManager::~CKAVULCPPDOptionManager() { cleanUpClass(); }

void CKAVULCPPDOptionManager::initializeClass() noexcept {
    // An unset optional means that no setup has run, which differs from a set without options; the
    // lookups treat both as holding nothing.
    mPPDOptionsP.reset();
    mInstallableOptionsP = nullptr;
    mPPDOptionKeysP = nullptr;
    mPPDOptionValuesP.reset();
    mSortedPPDOptionValuesP.reset();
}

void CKAVULCPPDOptionManager::cleanUpClass() noexcept { initializeClass(); }

cf::Ref<CKAVULCPPDOptionManager*> CKAVULCPPDOptionManager::init() { return cf::make<CKAVULCPPDOptionManager>(); }

cf::Ref<CKAVULCPPDOptionManager*> CKAVULCPPDOptionManager::initWithPPDFileType(CKAVULCAttributeDataType* source) {
    // The cast gives null for a source of another type, and that ends in no manager.
    auto* ppd = cf::as<CKAVULCPPDFileType*>(cf::toCF(source));
    if (!ppd) return nullptr;
    auto self = init();
    if (self->setupPPDOptionsWithPPDFileType(ppd) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPPDOptionManager*> CKAVULCPPDOptionManager::initWithMachinePluginType(CKAVULCAttributeDataType* source,
                                                                                   const OptionMaker& maker) {
    if (!source || !maker) return nullptr;
    auto self = init();
    if (self->setupPPDOptionsWithMachinePluginType(source, maker) != kNoErr) return nullptr;
    return self;
}

OSStatus CKAVULCPPDOptionManager::setupPPDOptionsEmpty() {
    // Starts with a set that exists but is empty, replacing whatever options were held.
    mPPDOptionsP.emplace();
    return kNoErr;
}

// setupPPDOptionsWithPPDFileType: every group's options in group order, a
// later keyword replacing an earlier one; installable ones noted as well.
OSStatus CKAVULCPPDOptionManager::setupPPDOptionsWithPPDFileType(CKAVULCPPDFileType* ppdFileType) {
    if (!ppdFileType) return kParamErr;
    // Options and installable keywords are gathered in locals and stored together at the end, so
    // an error in a later group leaves the manager unchanged.
    Options options;
    auto installable = cf::mutableArray();
    const auto installableName = cf::string(kCKAVULCInstallableOptionsGroupName);
    const std::int32_t groups = ppdFileType->groupCount();
    for (std::int32_t i = 0; i < groups; ++i) {
        cf::Ref<CKAVULCPPDGroup*> group;
        const OSStatus status = ppdFileType->groupDataAtIndex(std::uint32_t(i), &group);
        if (status != kNoErr) return status;
        if (!group) return kParamErr;
        // Only the top-level group's name is compared, so options in its subgroups count as
        // installable too.
        const bool isInstallable = cf::equal(group->groupName().get(), installableName.get());
        // The list gives subgroup options before the group's own. Since a later entry replaces an
        // earlier one, a group's own option wins over a subgroup option with the same keyword.
        for (const auto& option : group->recursivelyOptions()) {
            options.enter(option.get());
            if (isInstallable) CFArrayAppendValue(installable.get(), option->keyword());
        }
    }
    mPPDOptionsP = std::move(options);
    mInstallableOptionsP = std::move(installable);
    return kNoErr;
}

OSStatus CKAVULCPPDOptionManager::setupPPDOptionsWithMachinePluginType(CKAVULCAttributeDataType* source,
                                                                      const OptionMaker& maker) {
    if (!source || !maker) return kParamErr;
    Options options;
    const auto name = cf::string(kOpenUIAttributeName);
    auto attributes = source->attributesForKeyword(name.get());
    for (CFTypeRef item : cf::items(attributes.get())) {
        auto option = maker(cf::as<CKAVULCPPDAttribute*>(item), source);
        // One attribute without an option fails the whole setup, and the options held before stay
        // in place.
        if (!option) return kParamErr;
        options.enter(option.get());
    }
    mPPDOptionsP = std::move(options);
    return kNoErr;
}

OSStatus CKAVULCPPDOptionManager::addPPDOptions(const OptionList& options, CFArrayRef unsupportOptions) {
    if (!mPPDOptionsP) mPPDOptionsP.emplace();
    for (const auto& option : options) {
        if (!option) continue;
        CFStringRef keyword = option->keyword();
        // The check runs against the growing set, so of two equal keywords in the passed list the
        // first is kept. With A held, adding A, B and C while B is excluded enters only C.
        if (ppdOptionForKeyword(keyword)) continue;
        if (unsupportOptions && cf::containsString(unsupportOptions, keyword)) continue;
        mPPDOptionsP->enter(option.get());
    }
    return kNoErr;
}

OSStatus CKAVULCPPDOptionManager::setMarkedChoiceAllOptions(CKAVULCPPDOptionManager* other) {
    if (!other) return kParamErr;
    if (!mPPDOptionsP) return kNoErr;
    for (const auto& key : mPPDOptionsP->order) {
        // Each key in the order list has a map entry, because enter() writes both and nothing
        // removes one, so at() finds it.
        CKAVULCPPDOption* mine = mPPDOptionsP->byKeyword.at(key).get();
        CKAVULCPPDOption* theirs = other->ppdOptionForKeyword(mine->keyword());
        // An option the other manager lacks keeps its marks. For a shared keyword,
        // setMarkedChoice() also clears choices that the other option does not have.
        if (theirs) mine->setMarkedChoice(theirs);
    }
    return kNoErr;
}

CFArrayRef CKAVULCPPDOptionManager::ppdOptionKeys() {
    if (!mPPDOptionKeysP) {
        auto keys = cf::mutableArray();
        // Without a set the result is an empty array, not null, and that empty array is cached as
        // well.
        if (mPPDOptionsP) {
            for (const auto& key : mPPDOptionsP->order) {
                auto s = cf::string(std::u16string_view(key));
                CFArrayAppendValue(keys.get(), s.get());
            }
        }
        mPPDOptionKeysP = std::move(keys);
    }
    return mPPDOptionKeysP.get();
}

const CKAVULCPPDOptionManager::OptionList& CKAVULCPPDOptionManager::ppdOptions() {
    if (!mPPDOptionValuesP) {
        OptionList list;
        if (mPPDOptionsP) {
            list.reserve(mPPDOptionsP->order.size());
            for (const auto& key : mPPDOptionsP->order) list.push_back(mPPDOptionsP->byKeyword.at(key));
        }
        mPPDOptionValuesP = std::move(list);
    }
    return *mPPDOptionValuesP;
}

// sortedPPDOptions: ascending order value; equal values keep entry order.
const CKAVULCPPDOptionManager::OptionList& CKAVULCPPDOptionManager::sortedPPDOptions() {
    if (!mSortedPPDOptionValuesP) {
        // Sorts a copy, so the list from ppdOptions() keeps its entry order.
        OptionList list = ppdOptions();
        // The sort has to be stable to keep entry order among equals: orders 20, 10, 10 for A, B,
        // C give B, C, A.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return SortItemsByOrder(a.get(), b.get(), nullptr) < 0;
        });
        mSortedPPDOptionValuesP = std::move(list);
    }
    return *mSortedPPDOptionValuesP;
}

CKAVULCPPDOption* CKAVULCPPDOptionManager::ppdOptionForKeyword(CFStringRef keyword) const {
    if (!mPPDOptionsP || !keyword) return nullptr;
    auto it = mPPDOptionsP->byKeyword.find(std::u16string(cf::view(keyword)));
    return it == mPPDOptionsP->byKeyword.end() ? nullptr : it->second.get();
}

bool CKAVULCPPDOptionManager::orderOfOptionKeyword(CFStringRef keyword, double* order) const {
    CKAVULCPPDOption* option = ppdOptionForKeyword(keyword);
    // On false the caller's value is not written, so it must not be read unless the result is
    // true.
    if (!option || !order) return false;
    *order = option->order();
    return true;
}
