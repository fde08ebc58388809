// RuleValueTokenizers.cpp - fuzz target: the rule value tokenizers, the
// value conversion and the condition test on arbitrary text and ranges.
// The first four bytes choose a range and a position; the rest is the text.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDValueConvertAttribute.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Feeds one input to the tokenizers of a rule attribute and aborts when a result breaks an
// invariant; the statuses they return are otherwise ignored. The text becomes the value of one
// attribute, whose tokenizers then run over two ranges of it, the whole text and one that may
// reach past its end. Value conversion runs last, on the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    auto text = cf::string(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
    if (!text) return 0;
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto attribute = CKAVULCPPDAttribute::initWithPPDAttributeName(CFSTR("QARNFuzz"), CFSTR(""), CFSTR(""),
                                                                   text.get(), cache.get());
    if (!attribute) std::abort();
    const CFIndex length = CFStringGetLength(text.get());
    // The remainder by length + 2 lets both numbers reach length + 1, so ranges past the end are
    // tried too. With 3 characters and the bytes 9 and 4 the range is {4, 4}.
    const CFRange ranges[] = {
        CFRangeMake(0, length),
        CFRangeMake(data[0] % (length + 2), data[1] % (length + 2)),
    };
    for (const CFRange range : ranges) {
        cf::Ref<CFMutableArrayRef> keywords;
        cf::Ref<CFMutableArrayRef> choices;
        cf::Ref<CFMutableDictionaryRef> conditions;
        cf::Ref<CFStringRef> keyword;
        cf::Ref<CFStringRef> choice;
        attribute->keywordsFromString(text.get(), range, &keywords);
        attribute->valuesFromString(text.get(), range, &keywords);
        attribute->separateKeywordAndChoiceFromString(text.get(), range, &keyword, &choice);
        if (attribute->separatekeywordsAndChoicesFromString(text.get(), range, &keywords, &choices) == kNoErr) {
            // Keywords and choices are read in pairs by index, so a successful split must fill
            // both arrays equally.
            if (cf::count(keywords.get()) != cf::count(choices.get())) std::abort();
            auto setting = cf::mutableDictionary();
            CKAVULCPPDAttributeManager::isContainedConditionValues(choices.get(), keywords.get(), setting.get());
        }
        attribute->conditionDictionaryFromString(text.get(), range, &conditions);

        // Walk the range by "|" from a chosen position until the end.
        std::int32_t position = static_cast<std::int8_t>(data[2]);
        // At most length + 2 rounds, so the walk stays bounded: 5 rounds for 3 characters.
        for (int steps = 0; steps <= length + 1; ++steps) {
            CFRange piece{};
            std::int32_t found = -1;
            const bool more = attribute->nextSeparateString(text.get(), range, position, CFSTR("|"), &found, &piece);
            // Checked before the loop may end, so the piece of the last call is covered too. A
            // piece left unwritten is {0, 0} and passes.
            if (piece.location < 0 || piece.length < 0 || piece.location + piece.length > length) std::abort();
            if (!more) break;
            // Each found separator must lie beyond the last position, or the walk would repeat
            // itself.
            if (found <= position) std::abort();
            position = found;
        }
        // Null outputs are passed on purpose here; only the scan itself is exercised.
        attribute->nextSeparateStringWithSeparateString(text.get(), range, static_cast<std::int8_t>(data[3]),
                                                        CFSTR("*%"), nullptr, nullptr);
    }
    auto converted = CKAVULCPPDAttribute::initWithPPDAttributeName<CKAVULCPPDValueConvertAttribute>(
        CFSTR("QARNLocalizedString"), CFSTR(""), CFSTR(""), text.get(), cache.get());
    // Conversion may fail, but a converted value must not be longer than its source text.
    if (converted && CFStringGetLength(converted->valueString()) > length) std::abort();
    return 0;
}
