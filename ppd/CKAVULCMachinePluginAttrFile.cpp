// CKAVULCMachinePluginAttrFile.cpp - one front-to-back pass over the plug-in
// file, and the parser of run-time attribute lines. Every position counts
// UTF-16 code units; every delimiter search goes through the context's
// character-set cache.
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "resources/CKAVULCPreference.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDValueConvertAttribute.hpp"
#include "rules/CKAVULCRuleTypedAccess.hpp"

#include <string>

namespace {

// Turns plug-in text into a table from attribute name to a list of attributes, and later adds
// attributes given as single run-time lines. A file is read, decoded, brought to LF line ends and
// then scanned from star to star, while run-time lines have a simpler parser of their own. Both
// parsers clean texts and values through attributeFormatString and store results through
// appendAttribute. Errors inside are raised and come out of the public methods as a status. New
// entries are gathered in a separate table first, so a parse that fails leaves the object's table
// as it was.
constexpr char16_t kPercent = u'%';
constexpr char16_t kSpace = u' ';
constexpr char16_t kSlash = u'/';
constexpr char16_t kQuote = u'"';
// What follows "*%" in a revision comment ("*% Rev 12").
constexpr char16_t kRevisionTail[] = u" Rev ";
// Counts the units of the tail without the terminating zero of the array, which must not be
// compared with the text.
constexpr CFIndex kRevisionTailLength = 5;
// Counted from the star: two units for "*%" and five for the tail, so in "*% Rev 12" the digits
// start at offset 7.
constexpr CFIndex kRevisionDigitsOffset = 2 + kRevisionTailLength;

CFStringRef starCharacter() {
    static const CFStringRef s = CFSTR("*");
    return s;
}
CFStringRef lineFeedCharacter() {
    static const CFStringRef s = CFSTR("\n");
    return s;
}
CFStringRef nameEndCharacters() {
    static const CFStringRef s = CFSTR(" /:");
    return s;
}
// A space is not in this set, so a spec may itself contain spaces.
CFStringRef specEndCharacters() {
    static const CFStringRef s = CFSTR("/:");
    return s;
}
CFStringRef colonCharacter() {
    static const CFStringRef s = CFSTR(":");
    return s;
}
CFStringRef slashCharacter() {
    static const CFStringRef s = CFSTR("/");
    return s;
}
CFStringRef spaceCharacter() {
    static const CFStringRef s = CFSTR(" ");
    return s;
}
CFStringRef quoteCharacter() {
    static const CFStringRef s = CFSTR("\"");
    return s;
}
CFStringRef emptyString() {
    static const CFStringRef s = CFSTR("");
    return s;
}

// The zero of each block of ten decimal digits in the basic plane.
constexpr char16_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Each block is ten consecutive units, so 0x0665 is found in the block that starts at 0x0660.
// Digits outside the basic plane take two units and do not match.
bool isDecimalDigit(char16_t c) {
    for (char16_t zero : kDigitZeros) {
        if (c >= zero && c < zero + 10) return true;
    }
    return false;
}

// Takes the half-open stretch from..to. An empty or reversed stretch gives the empty string rather
// than none, so none means a failure; the bounds are not checked against the string here.
cf::Ref<CFStringRef> substring(CFStringRef s, CFIndex from, CFIndex to) {
    if (to <= from) return cf::retain(emptyString());
    return cf::adopt(CFStringCreateWithSubstring(nullptr, s, CFRangeMake(from, to - from)));
}

// Appends an object to the name's list of a table, making the list when the
// name is new.
void appendToTable(CFMutableDictionaryRef table, CKAVULCPPDAttribute* attribute) {
    // The key is the name the attribute itself reports, so the merge of run-time lines can use
    // this function with nothing but the object.
    if (!rule_access::appendToListFor(table, attribute->attributeName(), attribute->asCF())) raiseStatus(kParamErr);
}

void appendAttribute(CFMutableDictionaryRef table, CFStringRef name, CFStringRef spec, CFStringRef text,
                     CFStringRef value, CKAVULCAttributeAnalyzeManager* cache) {
    // Only null is refused. A missing spec or text has to be passed as the empty string, which is
    // why the parsers start with it.
    if (!name || !spec || !text || !value) raiseStatus(kParamErr);
    auto attribute = CKAVULCPPDAttribute::initWithPPDAttributeName(name, spec, text, value, cache);
    if (!attribute) raiseStatus(kParamErr);
    appendToTable(table, attribute.get());
}

// One pass over the text of a plug-in file into a new table.
class FileScanner {
public:
    // The scanner keeps a bare reference to the text and a view of its units, so the caller must
    // keep the text alive until scan() has returned.
    FileScanner(CFStringRef text, CKAVULCAttributeAnalyzeManager* cache)
        : text_(text), units_(cf::view(text)), length_(static_cast<CFIndex>(units_.size())), cache_(cache),
          star_(delimiters(starCharacter())), lineFeed_(delimiters(lineFeedCharacter())),
          nameEnd_(delimiters(nameEndCharacters())), specEnd_(delimiters(specEndCharacters())),
          colon_(delimiters(colonCharacter())), quote_(delimiters(quoteCharacter())) {}

    cf::Ref<CFMutableDictionaryRef> scan() {
        table_ = cf::mutableDictionary();
        if (!table_) raiseStatus(kParamErr);
        CFIndex position = 0;
        // Whatever lies between the end of one entry and the next star is skipped. Both handlers
        // return a position beyond their star, which is what makes the loop end.
        while (position < length_) {
            const CFIndex star = find(star_, position);
            if (star == kCFNotFound) break;
            // A star as the last unit fails the whole read; the test also guards the look at the
            // next unit below.
            if (star + 1 >= length_) raiseStatus(kParamErr);
            position = units_[star + 1] == kPercent ? comment(star) : attributeLine(star);
        }
        // The table is a member, so it has to be moved out explicitly; the scanner is good for one
        // pass.
        return std::move(table_);
    }

private:
    // The set of a delimiter, taken from the context's cache once per read.
    cf::Ref<CFCharacterSetRef> delimiters(CFStringRef characters) const {
        // The cache keeps its own set, so a reference is added here, while a newly created set is
        // simply adopted.
        if (cache_) return cf::retain(cache_->characterSetForCharacter(characters));
        return cf::adopt(CFCharacterSetCreateWithCharactersInString(nullptr, characters));
    }
    // First of the set's characters at or after from; kCFNotFound when none.
    CFIndex find(const cf::Ref<CFCharacterSetRef>& set, CFIndex from) const {
        CFRange found = {kCFNotFound, 0};
        // The bounds test comes first because a start beyond the end would give a range of
        // negative length. The location found counts from the start of the text, not from the
        // start of the search.
        if (from >= length_ ||
            !CFStringFindCharacterFromSet(text_, set.get(), CFRangeMake(from, length_ - from), 0, &found)) {
            return kCFNotFound;
        }
        return found.location;
    }
    // For delimiters an entry cannot do without: when none is left in the text, the whole scan
    // fails, not just the current entry.
    CFIndex findOrFail(const cf::Ref<CFCharacterSetRef>& set, CFIndex from) const {
        const CFIndex at = find(set, from);
        if (at == kCFNotFound) raiseStatus(kParamErr);
        return at;
    }
    cf::Ref<CFStringRef> formatted(CFIndex from, CFIndex to) const {
        cf::Ref<CFStringRef> result;
        raiseIfError(CKAVULCMachinePluginAttrFile::attributeFormatString(text_, CFRangeMake(from, to - from), &result,
                                                                         cache_));
        return result;
    }

    // A comment from its "*" to the line end; "*% Rev " adds the revision.
    // Answers where scanning goes on (the text's end when the line has no end).
    CFIndex comment(CFIndex star) {
        bool revision = true;
        // Compares the units after "*%" one by one and stops at the first difference, so an
        // ordinary comment costs little. Text that ends while everything still matches fails the
        // read.
        for (CFIndex k = 0; k < kRevisionTailLength; ++k) {
            const CFIndex at = star + 2 + k;
            if (at >= length_) raiseStatus(kParamErr);
            if (units_[at] != kRevisionTail[k]) {
                revision = false;
                break;
            }
        }
        const CFIndex lineFeed = find(lineFeed_, star + 1);
        const CFIndex lineEnd = lineFeed == kCFNotFound ? length_ : lineFeed;
        if (revision) {
            // The digits run to the first other unit or the line end: "*% Rev 12" gives "12" and
            // "*% Rev 1.2" gives "1". With no digit at all the attribute is still added, with an
            // empty value.
            const CFIndex digitsFrom = star + kRevisionDigitsOffset;
            CFIndex digitsTo = digitsFrom;
            while (digitsTo < lineEnd && isDecimalDigit(units_[digitsTo])) ++digitsTo;
            auto name = cf::string(attribute_names::kQARNPPDFileMakerRevision);
            auto digits = substring(text_, digitsFrom, digitsTo);
            appendAttribute(table_.get(), name.get(), emptyString(), emptyString(), digits.get(), cache_);
        }
        return lineFeed == kCFNotFound ? length_ : lineFeed + 1;
    }

    // "*Name Spec/Text: value" with a quoted or an unquoted value.
    CFIndex attributeLine(CFIndex star) {
        const CFIndex nameFrom = star + 1;
        // The delimiter found decides what follows: a space starts a spec, a slash a text, a colon
        // the value. In "*Name Spec/Text: 5" end moves from 5 to 10 to 15, and the value starts at
        // 17.
        CFIndex end = findOrFail(nameEnd_, nameFrom);
        auto name = substring(text_, nameFrom, end);
        cf::Ref<CFStringRef> spec = cf::retain(emptyString());
        cf::Ref<CFStringRef> text = cf::retain(emptyString());
        if (units_[end] == kSpace) {
            const CFIndex specEnd = findOrFail(specEnd_, end + 1);
            spec = substring(text_, end + 1, specEnd);
            // Leaves end on the slash or colon that closed the spec; the next test depends on
            // that.
            end = specEnd;
        }
        if (units_[end] == kSlash) {
            const CFIndex textEnd = findOrFail(colon_, end + 1);
            text = formatted(end + 1, textEnd);
            end = textEnd;
        }
        // On every path end is now at the colon. The spaces are skipped here, before formatting,
        // because the first unit after them tells a quoted value from an unquoted one.
        CFIndex valueFrom = end + 1;
        while (valueFrom < length_ && units_[valueFrom] == kSpace) ++valueFrom;
        if (valueFrom >= length_) raiseStatus(kParamErr);
        cf::Ref<CFStringRef> value;
        CFIndex next;
        if (units_[valueFrom] == kQuote) {
            // The search for the closing quote does not stop at a line feed, so a quoted value may
            // span lines, and stars within it start no entry. Scanning goes on right after the
            // quote, not at the next line.
            const CFIndex closing = findOrFail(quote_, valueFrom + 1);
            value = formatted(valueFrom + 1, closing);
            next = closing + 1;
        } else {
            // An unquoted value takes the rest of the line, including stars and trailing spaces. A
            // line feed straight after the colon gives an empty value.
            const CFIndex lineFeed = find(lineFeed_, valueFrom);
            const CFIndex valueTo = lineFeed == kCFNotFound ? length_ : lineFeed;
            value = formatted(valueFrom, valueTo);
            next = lineFeed == kCFNotFound ? length_ : lineFeed + 1;
        }
        appendAttribute(table_.get(), name.get(), spec.get(), text.get(), value.get(), cache_);
        return next;
    }

    CFStringRef text_;
    std::u16string_view units_;
    CFIndex length_;
    // Has to be declared before the sets: members are initialized in declaration order, and
    // delimiters() reads the cache while the sets are made.
    CKAVULCAttributeAnalyzeManager* cache_;
    cf::Ref<CFCharacterSetRef> star_, lineFeed_, nameEnd_, specEnd_, colon_, quote_;
    cf::Ref<CFMutableDictionaryRef> table_;
};

// The text with every CR LF line end as LF: a file saved with CR LF ends its
// lines at the same places, and a CR before a line feed is part of no value
// (an unquoted default "0\r" would name no choice).
cf::Ref<CFStringRef> withLineFeedEnds(CFStringRef text) {
    const std::u16string_view units = cf::view(text);
    if (units.find(u"\r\n") == std::u16string_view::npos) return cf::retain(text);
    std::u16string ends;
    ends.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Only a CR directly before a line feed is dropped, so a lone CR stays, and CR CR LF
        // becomes CR LF.
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') continue;
        ends.push_back(units[i]);
    }
    return cf::string(std::u16string_view(ends));
}

// One run-time line: "*Name Spec/Text:value" when a space, a "/" and a ":"
// come in this order, else "*Name:value". The first character is dropped.
void parseRuntimeLine(CFStringRef line, CFMutableDictionaryRef added, CKAVULCAttributeAnalyzeManager* cache) {
    const CFIndex length = CFStringGetLength(line);
    const CFRange whole = CFRangeMake(0, length);
    const CFIndex colon = CKAVULCRangeOfCharacter(cache, colonCharacter(), line, whole).location;
    // A colon in first place leaves no room for the leading character that is dropped from the
    // name.
    if (colon == kCFNotFound || colon == 0) raiseStatus(kParamErr);
    const CFIndex slash = CKAVULCRangeOfCharacter(cache, slashCharacter(), line, whole).location;
    const CFIndex space = CKAVULCRangeOfCharacter(cache, spaceCharacter(), line, whole).location;
    cf::Ref<CFStringRef> name;
    cf::Ref<CFStringRef> spec = cf::retain(emptyString());
    cf::Ref<CFStringRef> text = cf::retain(emptyString());
    // All three positions are first occurrences, and their order matters: in "*Name:a b/c" the
    // slash comes after the colon, so the line is the short form with the value "a b/c". "*Name
    // Spec/Text:5" has them at 5, 10 and 15 and is split in full.
    const bool fullForm = slash != kCFNotFound && slash < colon && space != kCFNotFound && space < slash;
    if (fullForm) {
        if (space == 0) raiseStatus(kParamErr);
        name = substring(line, 1, space);
        spec = substring(line, space + 1, slash);
        raiseIfError(CKAVULCMachinePluginAttrFile::attributeFormatString(
            line, CFRangeMake(slash + 1, colon - slash - 1), &text, cache));
    } else {
        name = substring(line, 1, colon);
    }
    cf::Ref<CFStringRef> value;
    // The value is everything after the colon; no line feed is looked for, so a line should come
    // without its line end. A colon in last place gives a stretch of length 0, which is in range.
    raiseIfError(CKAVULCMachinePluginAttrFile::attributeFormatString(
        line, CFRangeMake(colon + 1, length - colon - 1), &value, cache));
    appendAttribute(added, name.get(), spec.get(), text.get(), value.get(), cache);
}

// The whole file as UTF-8 text.
OSStatus readTextFile(CFStringRef path, cf::Ref<CFStringRef>* text) {
    std::string bytes;
    const OSStatus status = CKAVULCPropertyListFile::readFileContents(cf::utf8(path), bytes);
    if (status != kNoErr) return status;
    auto decoded = cf::string(std::string_view(bytes));
    // The bytes were read but could not be decoded, which gets its own status; the caller's text
    // is set only on success.
    if (!decoded) return kFileReadInapplicableStringEncodingError;
    *text = std::move(decoded);
    return kNoErr;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCMachinePluginAttrFile)

CKAVULCMachinePluginAttrFile::CKAVULCMachinePluginAttrFile() : cf::Object(typeID()) { initializeClass(); }

CKAVULCMachinePluginAttrFile::~CKAVULCMachinePluginAttrFile() { cleanUpClass(); }

// A new object has no table at all until a set-up succeeds or run-time lines are added.
void CKAVULCMachinePluginAttrFile::initializeClass() noexcept { mMachinePluginAttributesP = nullptr; }

void CKAVULCMachinePluginAttrFile::cleanUpClass() noexcept { mMachinePluginAttributesP = nullptr; }

cf::Ref<CKAVULCMachinePluginAttrFile*> CKAVULCMachinePluginAttrFile::initWithPath(CFStringRef path,
                                                                                CKAVULCAttributeAnalyzeManager* cache) {
    auto file = cf::make<CKAVULCMachinePluginAttrFile>();
    // Every failure becomes none and its status is lost; a caller that needs the reason has to
    // call the set-up method itself.
    if (file->setupAttributeInfosFromFile(path, cache) != kNoErr) return nullptr;
    return file;
}

cf::Ref<CKAVULCMachinePluginAttrFile*> CKAVULCMachinePluginAttrFile::MachinePluginAttrFileWithPath(
    CFStringRef path, CKAVULCAttributeAnalyzeManager* cache) {
    return initWithPath(path, cache);
}

// setupAttributeInfosFromFile - read, decode, parse; the table changes only
// when all of it succeeded.
OSStatus CKAVULCMachinePluginAttrFile::setupAttributeInfosFromFile(CFStringRef path,
                                                                   CKAVULCAttributeAnalyzeManager* cache) {
    return statusBoundary([&] {
        cf::Ref<CFStringRef> text;
        // A read failure is raised to leave the block, while the parser's status is simply the
        // block's result.
        raiseIfError(readTextFile(path, &text));
        return setupAttributeInfosFromText(text.get(), cache);
    });
}

OSStatus CKAVULCMachinePluginAttrFile::setupAttributeInfosFromText(CFStringRef text,
                                                                   CKAVULCAttributeAnalyzeManager* cache) {
    if (!text) return kParamErr;
    return statusBoundary([&] {
        auto lines = withLineFeedEnds(text);
        if (!lines) raiseStatus(kParamErr);
        // The local string above keeps the converted text alive while the temporary scanner works
        // on it.
        auto table = FileScanner(lines.get(), cache).scan();
        // Replaces the table as a whole, so attributes added from run-time lines before this call
        // are gone.
        mMachinePluginAttributesP = std::move(table);
    });
}

// The list comes back as a bare reference that passes no ownership, and a new set-up replaces the
// table it was looked up in.
CFMutableArrayRef CKAVULCMachinePluginAttrFile::machinePluginAtributesForAttributeName(CFStringRef attributeName) const {
    return rule_access::mutableArrayFor(mMachinePluginAttributesP.get(), attributeName);
}

// addAttributeInfosFromAttributeStreamDatas - all lines or none reach the table.
OSStatus CKAVULCMachinePluginAttrFile::addAttributeInfosFromAttributeStreamDatas(
    CFArrayRef attributeLines, cf::Ref<CFMutableDictionaryRef>* addedInfos, CKAVULCAttributeAnalyzeManager* cache) {
    return statusBoundary([&] {
        auto added = cf::mutableDictionary();
        if (!added) raiseStatus(kParamErr);
        // First step: parse every line into a table of its own. A bad line raises here, before the
        // object's table has been touched.
        for (CFTypeRef item : cf::items(attributeLines)) {
            auto line = cf::as<CFStringRef>(item);
            if (!line) raiseStatus(kParamErr);
            parseRuntimeLine(line, added.get(), cache);
        }
        if (!mMachinePluginAttributesP) mMachinePluginAttributesP = cf::mutableDictionary();
        if (!mMachinePluginAttributesP) raiseStatus(kParamErr);
        // Second step: append to the object's lists. New attributes go behind those already there,
        // in line order within a name, so existing indexes keep their meaning: one entry from the
        // file and two added lines give indexes 0, 1 and 2.
        for (auto [name, list] : cf::entries(added.get())) {
            for (CFTypeRef object : cf::items(static_cast<CFArrayRef>(list))) {
                appendToTable(mMachinePluginAttributesP.get(), cf::as<CKAVULCPPDAttribute*>(object));
            }
        }
        // The caller's table has lists of its own but shares the attribute objects with the
        // object's table.
        if (addedInfos) *addedInfos = std::move(added);
    });
}

// prefixSpaceCodeRemovedString - the stretch without its leading spaces.
OSStatus CKAVULCMachinePluginAttrFile::prefixSpaceCodeRemovedString(CFStringRef string, CFRange range,
                                                                    CFRange* removedRange) {
    const std::u16string_view units = cf::view(string);
    // Compares the length with what is left after the location instead of adding the two, which
    // could overflow. With 10 units and location 4, a length up to 6 passes.
    if (range.location < 0 || range.length < 0 || static_cast<std::size_t>(range.location) > units.size() ||
        static_cast<std::size_t>(range.length) > units.size() - static_cast<std::size_t>(range.location)) {
        return kParamErr;
    }
    // Only the space character counts, not tabs. A stretch of nothing but spaces ends as an empty
    // range at its end, which is no error.
    while (range.length > 0 && units[range.location] == kSpace) {
        ++range.location;
        --range.length;
    }
    if (removedRange) *removedRange = range;
    return kNoErr;
}

// attributeFormatString - leading spaces, then enclosing quotes, then escapes.
OSStatus CKAVULCMachinePluginAttrFile::attributeFormatString(CFStringRef string, CFRange range,
                                                             cf::Ref<CFStringRef>* formatString,
                                                             CKAVULCAttributeAnalyzeManager* cache) {
    CFRange stretch;
    const OSStatus status = prefixSpaceCodeRemovedString(string, range, &stretch);
    if (status != kNoErr) return status;
    const std::u16string_view units = cf::view(string);
    // The length must exceed 1, or a single quote would count as both ends and the length would
    // fall to -1. For two spaces and then "ab" in quotes, the range (0, 6) becomes (2, 4) and then
    // (3, 2). Only one pair is removed, and a space after the closing quote keeps both quotes.
    if (stretch.length > 1 && units[stretch.location] == kQuote &&
        units[stretch.location + stretch.length - 1] == kQuote) {
        ++stretch.location;
        stretch.length -= 2;
    }
    auto piece = substring(string, stretch.location, stretch.location + stretch.length);
    if (!piece) return kParamErr;
    // Escapes are replaced last, so a space or quote that came out of one would not be stripped as
    // a delimiter.
    return hexDataReplacedString(piece.get(), 0, formatString, cache);
}

OSStatus CKAVULCMachinePluginAttrFile::hexDataReplacedString(CFStringRef string, CFIndex startLocation,
                                                             cf::Ref<CFStringRef>* replacedString,
                                                             CKAVULCAttributeAnalyzeManager* cache) {
    return CKAVULCPPDValueConvertAttribute::hexDataReplacedString(string, startLocation, replacedString, cache);
}
