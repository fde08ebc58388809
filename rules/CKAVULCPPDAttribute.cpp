// CKAVULCPPDAttribute.cpp - the attribute object and the shared tokenizers
// of the rule value syntax (word lists, keyword-and-choice pairs, condition
// lists).
#include "rules/CKAVULCPPDAttribute.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

#include <cups/ppd.h>

#include <climits>

namespace {

constexpr UniChar kAsterisk = u'*';

CFStringRef separatorSpace() {
    static const CFStringRef s = CFSTR(" ");
    return s;
}
CFStringRef separatorLineFeed() {
    static const CFStringRef s = CFSTR("\n");
    return s;
}
CFStringRef separatorAsterisk() {
    static const CFStringRef s = CFSTR("*");
    return s;
}
CFStringRef emptyString() {
    static const CFStringRef s = CFSTR("");
    return s;
}

CFIndex lengthOf(CFStringRef s) { return s ? CFStringGetLength(s) : 0; }

// A range the tokenizers may walk: inside the string, and short enough for
// their signed 32-bit positions.
bool isWalkableRange(CFStringRef s, CFRange range) {
    const CFIndex length = lengthOf(s);
    return range.location >= 0 && range.length >= 0 && range.location <= length &&
           range.length <= length - range.location && range.length < INT32_MAX;
}

// The answer of a piece search that cannot start: no separator, and an
// empty piece that still lies inside the string.
void noPiece(CFStringRef s, CFRange range, std::int32_t position, std::int32_t* foundPosition,
             CFRange* foundStringRange) {
    if (foundPosition) *foundPosition = -1;
    if (!foundStringRange) return;
    if (!isWalkableRange(s, range)) {
        *foundStringRange = CFRangeMake(0, 0);
    } else {
        *foundStringRange = CFRangeMake(position < 0 ? range.location : range.location + range.length, 0);
    }
}

// The answer of a piece search over the window from start: the piece up to
// the match and the match's last character relative to the range, or the
// rest of the range and -1.
bool answerPiece(CFRange range, CFIndex start, CFIndex windowLength, CFRange match, std::int32_t* foundPosition,
                 CFRange* foundStringRange) {
    if (match.location == kCFNotFound) {
        if (foundPosition) *foundPosition = -1;
        if (foundStringRange) *foundStringRange = CFRangeMake(start, windowLength);
        return false;
    }
    if (foundPosition) *foundPosition = static_cast<std::int32_t>(match.location + match.length - 1 - range.location);
    if (foundStringRange) *foundStringRange = CFRangeMake(start, match.location - start);
    return true;
}

cf::Ref<CFStringRef> substring(CFStringRef s, CFRange range) {
    if (range.length <= 0) return cf::retain(emptyString());
    return cf::adopt(CFStringCreateWithSubstring(nullptr, s, range));
}

cf::Ref<CFStringRef> retainedOrEmpty(CFStringRef s) { return cf::retain(s ? s : emptyString()); }

// A record field as a string (the empty string for a null field).
cf::Ref<CFStringRef> recordString(const char* bytes, std::size_t cutLength = kCKAVULCPPDRecordFieldNotCut) {
    if (!bytes) return cf::retain(emptyString());
    return CKAVULCPPDStringFromRecordText(bytes, cutLength);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDAttribute)

CKAVULCPPDAttribute::CKAVULCPPDAttribute() : CKAVULCPPDAttribute(typeID()) {}

CKAVULCPPDAttribute::CKAVULCPPDAttribute(CFTypeID kindTypeID) : cf::Object(kindTypeID) { initializeClass(); }

CKAVULCPPDAttribute::~CKAVULCPPDAttribute() { cleanUpClass(); }

void CKAVULCPPDAttribute::initializeClass() noexcept {
    mAttributeNameP = nullptr;
    mSpecifierStringP = nullptr;
    mHumanReadableTextP = nullptr;
    mValueStringP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
}

void CKAVULCPPDAttribute::cleanUpClass() noexcept {
    mAttributeNameP = nullptr;
    mSpecifierStringP = nullptr;
    mHumanReadableTextP = nullptr;
    mValueStringP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
}

// designatedInitialize - keeps the four strings and runs the kind's parse once.
OSStatus CKAVULCPPDAttribute::designatedInitialize(CFStringRef name, CFStringRef spec, CFStringRef text,
                                                   CFStringRef value, CKAVULCAttributeAnalyzeManager* cache) {
    mAttributeNameP = retainedOrEmpty(name);
    mSpecifierStringP = retainedOrEmpty(spec);
    mHumanReadableTextP = retainedOrEmpty(text);
    mValueStringP = retainedOrEmpty(value);
    mAttributeAnalyzeManagerP = cache;
    return statusBoundary([&] { return setupAttributeData(); });
}

// recordInitialize - the four fields of a libcups attribute record.
OSStatus CKAVULCPPDAttribute::recordInitialize(const ppd_attr_s* record, CKAVULCAttributeAnalyzeManager* cache) {
    if (!record || !record->value) return kParamErr;
    auto name = recordString(record->name);
    auto spec = recordString(record->spec);
    auto text = recordString(record->text, kCKAVULCPPDRecordTextCutLength);
    auto value = recordString(record->value);
    if (!name || !spec || !text || !value) return kParamErr;
    return designatedInitialize(name.get(), spec.get(), text.get(), value.get(), cache);
}

OSStatus CKAVULCPPDAttribute::setupAttributeData() { return kNoErr; }

bool CKAVULCPPDAttribute::isSkip() const { return false; }

CFStringRef CKAVULCPPDAttribute::attributeKeyword() const { return nullptr; }

// nextSeparateString - the next piece of a range up to a separator character.
bool CKAVULCPPDAttribute::nextSeparateString(CFStringRef string, CFRange range, std::int32_t position,
                                             CFStringRef separateCharacter, std::int32_t* foundPosition,
                                             CFRange* foundStringRange) const {
    if (!isWalkableRange(string, range) || position < -1 || position >= range.length) {
        noPiece(string, range, position, foundPosition, foundStringRange);
        return false;
    }
    const CFIndex start = range.location + position + 1;
    const CFIndex windowLength = range.length - 1 - position;
    const CFRange match =
        CKAVULCRangeOfCharacter(mAttributeAnalyzeManagerP, separateCharacter, string, CFRangeMake(start, windowLength));
    return answerPiece(range, start, windowLength, match, foundPosition, foundStringRange);
}

// nextSeparateStringWithSeparateString - the same with a separator string
// searched as a whole.
bool CKAVULCPPDAttribute::nextSeparateStringWithSeparateString(CFStringRef string, CFRange range,
                                                               std::int32_t position, CFStringRef separateString,
                                                               std::int32_t* foundPosition,
                                                               CFRange* foundStringRange) const {
    if (!isWalkableRange(string, range) || position < -1 || position >= range.length || lengthOf(separateString) == 0) {
        noPiece(string, range, position, foundPosition, foundStringRange);
        return false;
    }
    const CFIndex start = range.location + position + 1;
    const CFIndex windowLength = range.length - 1 - position;
    CFRange match = {kCFNotFound, 0};
    if (windowLength == 0 ||
        !CFStringFindWithOptions(string, separateString, CFRangeMake(start, windowLength), 0, &match)) {
        match = CFRangeMake(kCFNotFound, 0);
    }
    return answerPiece(range, start, windowLength, match, foundPosition, foundStringRange);
}

// wordList - the non-empty pieces of a range between single spaces.
OSStatus CKAVULCPPDAttribute::wordList(CFStringRef string, CFRange range, bool removeAsterisk,
                                       cf::Ref<CFMutableArrayRef>* words) const {
    if (!isWalkableRange(string, range)) return kParamErr;
    auto list = cf::mutableArray();
    if (!list) return kParamErr;
    std::int32_t position = -1;
    for (;;) {
        CFRange piece;
        const bool found = nextSeparateString(string, range, position, separatorSpace(), &position, &piece);
        piece = rule_fields::trimmed(string, piece);
        if (piece.length > 0) {
            if (removeAsterisk && CFStringGetCharacterAtIndex(string, piece.location) == kAsterisk) {
                ++piece.location;
                --piece.length;
            }
            auto word = substring(string, piece);
            if (!word) return kParamErr;
            CFArrayAppendValue(list.get(), word.get());
        }
        if (!found) break;
    }
    if (words) *words = std::move(list);
    return kNoErr;
}

OSStatus CKAVULCPPDAttribute::keywordsFromString(CFStringRef string, CFRange range,
                                                 cf::Ref<CFMutableArrayRef>* keywords) const {
    return wordList(string, range, true, keywords);
}

OSStatus CKAVULCPPDAttribute::valuesFromString(CFStringRef string, CFRange range,
                                               cf::Ref<CFMutableArrayRef>* values) const {
    return wordList(string, range, false, values);
}

// separateKeywordAndChoiceFromString - "*Keyword Choice": the first word
// without its asterisk, and the second word (empty when there is none).
OSStatus CKAVULCPPDAttribute::separateKeywordAndChoiceFromString(CFStringRef string, CFRange range,
                                                                 cf::Ref<CFStringRef>* keyword,
                                                                 cf::Ref<CFStringRef>* choice) const {
    if (!isWalkableRange(string, range)) return kParamErr;
    // Blanks around the pair are layout (an indented line, a closing quote
    // on a line of its own), not part of the keyword or the choice. A blank
    // between the asterisk and its keyword ("* Ink") is not layout: that
    // pair names no keyword.
    range = rule_fields::trimmed(string, range);
    const bool starred = range.length > 0 && CFStringGetCharacterAtIndex(string, range.location) == kAsterisk;
    if (starred) {
        ++range.location;
        --range.length;
    }
    const bool blankAfterAsterisk =
        starred && range.length > 0 && rule_fields::isLayoutBlank(CFStringGetCharacterAtIndex(string, range.location));
    std::int32_t position = -1;
    CFRange piece;
    const bool found = nextSeparateString(string, range, -1, separatorSpace(), &position, &piece);
    if (!blankAfterAsterisk && (piece.length > 0 || starred)) {
        auto word = substring(string, rule_fields::trimmed(string, piece));
        if (!word) return kParamErr;
        if (keyword) *keyword = std::move(word);
    }
    cf::Ref<CFStringRef> second = cf::retain(emptyString());
    if (found) {
        nextSeparateString(string, range, position, separatorSpace(), nullptr, &piece);
        second = substring(string, rule_fields::trimmed(string, piece));
        if (!second) return kParamErr;
    }
    if (choice) *choice = std::move(second);
    return kNoErr;
}

// walkConditions - the pairs of a condition list: one per line when the
// range holds a line feed, else one per asterisk.
template <class Pair>
OSStatus CKAVULCPPDAttribute::walkConditions(CFStringRef string, CFRange range, Pair&& pair) const {
    if (!isWalkableRange(string, range)) return kParamErr;
    // A line feed at either end (a closing quote on a line of its own) is
    // layout and does not make the list one pair per line.
    range = rule_fields::trimmed(string, range);
    const bool byLine =
        CKAVULCRangeOfCharacter(mAttributeAnalyzeManagerP, separatorLineFeed(), string, range).location != kCFNotFound;
    CFStringRef separator = byLine ? separatorLineFeed() : separatorAsterisk();
    std::int32_t position = -1;
    for (;;) {
        CFRange piece;
        const bool found = nextSeparateString(string, range, position, separator, &position, &piece);
        // A piece of blanks alone (a line of spaces, a space before the
        // next asterisk) holds no condition. The asterisk that ended the
        // previous piece goes with this one, so that the pair split sees
        // "* B 2" as it is written.
        if (rule_fields::trimmed(string, piece).length == 0) piece.length = 0;
        if (!byLine && piece.length > 0 && piece.location > range.location) {
            --piece.location;
            ++piece.length;
        }
        if (piece.length > 0) {
            cf::Ref<CFStringRef> keyword;
            cf::Ref<CFStringRef> choice;
            const OSStatus status = separateKeywordAndChoiceFromString(string, piece, &keyword, &choice);
            if (status != kNoErr) return status;
            // A pair whose asterisk a blank follows names no keyword: a
            // condition on nothing cannot be tested, so the list is
            // malformed.
            if (!keyword) return kParamErr;
            pair(keyword.get(), choice.get());
        }
        if (!found) break;
    }
    return kNoErr;
}

OSStatus CKAVULCPPDAttribute::separatekeywordsAndChoicesFromString(CFStringRef string, CFRange range,
                                                                   cf::Ref<CFMutableArrayRef>* keywords,
                                                                   cf::Ref<CFMutableArrayRef>* choices) const {
    auto keywordList = cf::mutableArray();
    auto choiceList = cf::mutableArray();
    if (!keywordList || !choiceList) return kParamErr;
    const OSStatus status = walkConditions(string, range, [&](CFStringRef keyword, CFStringRef choice) {
        CFArrayAppendValue(keywordList.get(), keyword);
        CFArrayAppendValue(choiceList.get(), choice);
    });
    if (status != kNoErr) return status;
    if (keywords) *keywords = std::move(keywordList);
    if (choices) *choices = std::move(choiceList);
    return kNoErr;
}

OSStatus CKAVULCPPDAttribute::conditionDictionaryFromString(CFStringRef string, CFRange range,
                                                            cf::Ref<CFMutableDictionaryRef>* conditionDictionary) const {
    auto dictionary = cf::mutableDictionary();
    if (!dictionary) return kParamErr;
    const OSStatus status = walkConditions(string, range, [&](CFStringRef keyword, CFStringRef choice) {
        CFDictionarySetValue(dictionary.get(), keyword, choice);
    });
    if (status != kNoErr) return status;
    if (conditionDictionary) *conditionDictionary = std::move(dictionary);
    return kNoErr;
}
