// CKAVULCPPDOption.cpp - a PPD option over its libcups record.
#include "ppd/CKAVULCPPDOption.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

#include <algorithm>

using attribute_names::kTranslationSuffix;

// Wraps one libcups option record and its choices for code that needs them as CF objects. The
// factory makes a choice object for each choice in the record and files it twice: in a list by
// position and in a map by name. Keyword, default choice and title are read from the record on
// first request and then cached, the title preferring a translation from the PPD file. Adding and
// removing choices changes only the list and the map, not the record, so choicesCount() keeps
// giving the record's number.
CF_DEFINE_TYPE_ID(CKAVULCPPDOption)

CKAVULCPPDOption::CKAVULCPPDOption(CFTypeID kindTypeID) : cf::Object(kindTypeID) { initializeClass(); }

CKAVULCPPDOption::~CKAVULCPPDOption() { cleanUpClass(); }

void CKAVULCPPDOption::initializeClass() noexcept {
    mPPDOptionTypeP = nullptr;
    mPPDFileTypeP = nullptr;
}

void CKAVULCPPDOption::cleanUpClass() noexcept {
    mPPDChoicesP.clear();
    mPPDChoiceInfoP.clear();
    mKeywordP = nullptr;
    mDefaultChoiceP = nullptr;
    mHumanReadableTitleP = nullptr;
    mPPDFileTypeP = nullptr;
}

cf::Ref<CKAVULCPPDOption*> CKAVULCPPDOption::initWithPPDOptionType(ppd_option_t* option,
                                                                 CKAVULCPPDFileType* ppdFileType) {
    if (!option) return nullptr;
    auto self = cf::Ref<CKAVULCPPDOption*>::adopt(new CKAVULCPPDOption(typeID()));
    self->mPPDOptionTypeP = option;
    // A single choice that cannot be made fails the whole option, so a caller does not get one
    // with part of its choices.
    if (self->setupPPDChoices(ppdFileType) != kNoErr) return nullptr;
    return self;
}

// Fills local containers first and moves them into the members only after the last choice
// succeeded, so a failure leaves the earlier choices and file pointer as they were.
OSStatus CKAVULCPPDOption::setupPPDChoices(CKAVULCPPDFileType* ppdFileType) {
    ChoiceList list;
    std::unordered_map<std::u16string, cf::Ref<CKAVULCPPDChoice*>> info;
    const std::int32_t n = choicesCount();
    list.reserve(n > 0 ? std::size_t(n) : 0);
    for (std::int32_t i = 0; i < n; ++i) {
        auto choice = CKAVULCPPDChoice::initWithPPDChoiceType(&mPPDOptionTypeP->choices[i], ppdFileType);
        if (!choice) return kParamErr;
        // The name is entered before the move below empties the local reference. With equal names
        // the later choice takes the map entry, while both stay in the list.
        info[std::u16string(cf::view(choice->choice()))] = choice;
        list.push_back(std::move(choice));
    }
    mPPDChoicesP = std::move(list);
    mPPDChoiceInfoP = std::move(info);
    mPPDFileTypeP = ppdFileType;
    return kNoErr;
}

// updateHumanReadableText: the title from "<language>.Translation <keyword>".
OSStatus CKAVULCPPDOption::updateHumanReadableText() {
    if (!mPPDFileTypeP) return kNoErr;
    CFStringRef language = mPPDFileTypeP->language();
    if (!language) return kNoErr;
    std::u16string name = cf::u16(language);
    name += kTranslationSuffix;
    auto nameP = cf::string(std::u16string_view(name));
    cf::Ref<CKAVULCPPDAttribute*> attribute;
    // A missing translation is not an error: the title stays unset and humanReadableTitle() falls
    // back to the record's own text.
    if (mPPDFileTypeP->attributeForKeyword(nameP.get(), keyword(), &attribute) != kNoErr || !attribute) {
        return kNoErr;
    }
    mHumanReadableTitleP = cf::retain(attribute->humanReadableText());
    return kNoErr;
}

OSStatus CKAVULCPPDOption::updateDefaultChoice(CFStringRef choice) {
    // Null drops the override, so the next defaultChoice() call reads the record's default again.
    mDefaultChoiceP = choice ? cf::string(cf::view(choice)) : nullptr;
    return kNoErr;
}

void CKAVULCPPDOption::indexChoice(CKAVULCPPDChoice* choice) {
    mPPDChoiceInfoP[std::u16string(cf::view(choice->choice()))] = cf::retain(choice);
}

OSStatus CKAVULCPPDOption::addPPDChoice(CKAVULCPPDChoice* choice) {
    if (!choice) return kNoErr;
    // The list is checked by object identity, not by name: a different choice with an equal name
    // is appended and also takes over the name in the map.
    auto same = [choice](const cf::Ref<CKAVULCPPDChoice*>& c) { return c.get() == choice; };
    if (std::none_of(mPPDChoicesP.begin(), mPPDChoicesP.end(), same)) mPPDChoicesP.push_back(cf::retain(choice));
    // A choice's name never changes, so it is indexed under that name or not at all.
    auto found = mPPDChoiceInfoP.find(std::u16string(cf::view(choice->choice())));
    if (found == mPPDChoiceInfoP.end() || found->second.get() != choice) indexChoice(choice);
    return kNoErr;
}

OSStatus CKAVULCPPDOption::removePPDChoice(CKAVULCPPDChoice* choice) {
    return removePPDChoices([choice](CKAVULCPPDChoice* c) { return c == choice; });
}

OSStatus CKAVULCPPDOption::removePPDChoices(const std::function<bool(CKAVULCPPDChoice*)>& isRemoved) {
    // List and map are filtered separately, so the test can be called twice for one choice and has
    // to give the same answer both times.
    std::erase_if(mPPDChoicesP, [&](const cf::Ref<CKAVULCPPDChoice*>& c) { return isRemoved(c.get()); });
    std::erase_if(mPPDChoiceInfoP, [&](const auto& entry) { return isRemoved(entry.second.get()); });
    return kNoErr;
}

OSStatus CKAVULCPPDOption::setMarkedChoice(CKAVULCPPDOption* other) {
    for (const auto& mine : mPPDChoicesP) {
        // A null option counts as one without choices, which clears every mark here. If this
        // option has A and B and the other has only B, marked, then A ends cleared and B marked.
        CKAVULCPPDChoice* theirs = other ? other->ppdChoiceForChoice(mine->choice()) : nullptr;
        mine->setIsMarked(theirs && theirs->isMarked());
    }
    return kNoErr;
}

CFStringRef CKAVULCPPDOption::keyword() {
    if (!mKeywordP && mPPDOptionTypeP) mKeywordP = CKAVULCPPDStringFromRecordText(mPPDOptionTypeP->keyword);
    return mKeywordP.get();
}

CFStringRef CKAVULCPPDOption::defaultChoice() {
    if (!mDefaultChoiceP && mPPDOptionTypeP) {
        mDefaultChoiceP = CKAVULCPPDStringFromRecordText(mPPDOptionTypeP->defchoice);
    }
    return mDefaultChoiceP.get();
}

CFStringRef CKAVULCPPDOption::humanReadableTitle() {
    if (!mHumanReadableTitleP) {
        // The translation is tried first, and the record's text, limited by the cut length, is
        // used only if that set nothing. Whichever text is found is cached.
        updateHumanReadableText();
        if (!mHumanReadableTitleP && mPPDOptionTypeP) {
            mHumanReadableTitleP =
                CKAVULCPPDStringFromRecordText(mPPDOptionTypeP->text, kCKAVULCPPDRecordTextCutLength);
        }
    }
    return mHumanReadableTitleP.get();
}

double CKAVULCPPDOption::order() const { return mPPDOptionTypeP ? double(mPPDOptionTypeP->order) : 0.0; }

std::int32_t CKAVULCPPDOption::choicesCount() const {
    // An option without a record counts zero choices, which also keeps setupPPDChoices() from
    // reaching through a null record.
    return mPPDOptionTypeP ? std::int32_t(mPPDOptionTypeP->num_choices) : 0;
}

CFStringRef CKAVULCPPDOption::markedChoice() {
    for (const auto& c : mPPDChoicesP) {
        if (c->isMarked()) return c->choice();
    }
    return nullptr;
}

CKAVULCPPDChoice* CKAVULCPPDOption::ppdChoiceForChoice(CFStringRef choice) const {
    if (!choice) return nullptr;
    auto it = mPPDChoiceInfoP.find(std::u16string(cf::view(choice)));
    // The pointer is borrowed from the map; a caller that keeps it beyond the choice's removal has
    // to retain it.
    return it == mPPDChoiceInfoP.end() ? nullptr : it->second.get();
}

int SortItemsByOrder(CKAVULCPPDOption* first, CKAVULCPPDOption* second, void*) {
    const double a = first ? first->order() : 0.0;
    const double b = second ? second->order() : 0.0;
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}
