// CKAVULCPPDChoice.cpp - a PPD choice over its libcups record.
#include "ppd/CKAVULCPPDChoice.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

// Answers questions about one choice from a borrowed libcups record, turning its texts into
// strings on first request and keeping them. The label has two sources: humanReadableText first
// asks updateHumanReadableText for a translated attribute from the PPD file object, then falls
// back to the record's own text. The record and the file object are held as plain pointers, so
// both must outlive the choice.
CF_DEFINE_TYPE_ID(CKAVULCPPDChoice)

CKAVULCPPDChoice::CKAVULCPPDChoice(CFTypeID kindTypeID) : cf::Object(kindTypeID) { initializeClass(); }

CKAVULCPPDChoice::~CKAVULCPPDChoice() { cleanUpClass(); }

void CKAVULCPPDChoice::initializeClass() noexcept {
    mPPDChoiceTypeP = nullptr;
    mPPDFileTypeP = nullptr;
}

void CKAVULCPPDChoice::cleanUpClass() noexcept {
    mChoiceP = nullptr;
    mHumanReadableTextP = nullptr;
    mCodeP = nullptr;
    mPPDFileTypeP = nullptr;
}

cf::Ref<CKAVULCPPDChoice*> CKAVULCPPDChoice::initWithPPDChoiceType(ppd_choice_t* choice,
                                                                 CKAVULCPPDFileType* ppdFileType) {
    auto self = cf::Ref<CKAVULCPPDChoice*>::adopt(new CKAVULCPPDChoice(typeID()));
    self->mPPDChoiceTypeP = choice;
    self->mPPDFileTypeP = ppdFileType;
    return self;
}

// updateHumanReadableText: the label from "<language>.<keyword> <choice>/label".
OSStatus CKAVULCPPDChoice::updateHumanReadableText() {
    // A missing file, language, keyword or attribute is not an error: the label stays as it was
    // and humanReadableText uses the record's text instead.
    if (!mPPDFileTypeP) return kNoErr;
    CFStringRef language = mPPDFileTypeP->language();
    if (!language) return kNoErr;
    auto keywordP = keyword();
    if (!keywordP) return kNoErr;
    // With language "ja", keyword "PageSize" and choice "A4", the look-up is for the attribute
    // "ja.PageSize" with the specifier "A4".
    std::u16string name = cf::u16(language);
    name += u".";
    name += cf::view(keywordP.get());
    cf::Ref<CKAVULCPPDAttribute*> attribute;
    auto nameP = cf::string(std::u16string_view(name));
    if (mPPDFileTypeP->attributeForKeyword(nameP.get(), choice(), &attribute) != kNoErr || !attribute) {
        return kNoErr;
    }
    mHumanReadableTextP = cf::retain(attribute->humanReadableText());
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDChoice::keyword() const {
    if (!mPPDChoiceTypeP || !mPPDChoiceTypeP->option) return nullptr;
    return CKAVULCPPDStringFromRecordText(mPPDChoiceTypeP->option->keyword);
}

bool CKAVULCPPDChoice::isMarked() const { return mPPDChoiceTypeP && mPPDChoiceTypeP->marked != 0; }

CFStringRef CKAVULCPPDChoice::choice() {
    if (!mChoiceP && mPPDChoiceTypeP) mChoiceP = CKAVULCPPDStringFromRecordText(mPPDChoiceTypeP->choice);
    return mChoiceP.get();
}

CFStringRef CKAVULCPPDChoice::humanReadableText() {
    if (!mHumanReadableTextP) {
        updateHumanReadableText();
        if (!mHumanReadableTextP && mPPDChoiceTypeP) {
            mHumanReadableTextP =
                CKAVULCPPDStringFromRecordText(mPPDChoiceTypeP->text, kCKAVULCPPDRecordTextCutLength);
        }
    }
    return mHumanReadableTextP.get();
}

CFStringRef CKAVULCPPDChoice::code() {
    // The record's choice and text are arrays inside it, but code is a pointer that can be null,
    // hence the extra test.
    if (!mCodeP && mPPDChoiceTypeP && mPPDChoiceTypeP->code) {
        mCodeP = CKAVULCPPDStringFromRecordText(mPPDChoiceTypeP->code);
    }
    return mCodeP.get();
}

void CKAVULCPPDChoice::setIsMarked(bool marked) {
    // Only this record's flag changes. Other choices of the same option keep their marks, so a
    // caller that wants a single marked choice clears the others itself.
    if (mPPDChoiceTypeP) mPPDChoiceTypeP->marked = marked ? 1 : 0;
}
