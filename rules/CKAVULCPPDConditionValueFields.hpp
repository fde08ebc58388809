// CKAVULCPPDConditionValueFields.hpp - the "|" fields and the "\n" rule
// lines from which the conditional rule kinds build their values, found with
// the attribute's own piece search (so through the context's cache).
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

#include <cstddef>

namespace rule_fields {

// The separators of the rule syntax: fields, rule lines, spec pairs.
inline CFStringRef fieldSeparator() { return CFSTR("|"); }
inline CFStringRef lineSeparator() { return CFSTR("\n"); }
inline CFStringRef specSeparator() { return CFSTR(","); }

// The blanks of the rule syntax's layout: space, tab, carriage return, line
// feed.
inline bool isLayoutBlank(UniChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The range without the layout blanks at either end (empty when it holds
// nothing else).
CFRange trimmed(CFStringRef string, CFRange range);

// Splits the range at exactly count - 1 separators into count field ranges;
// -50 when one of them is missing or a further one follows.
OSStatus exactFields(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range, CFStringRef separator,
                     std::size_t count, CFRange* fields);

// The "|" fields of a whole value or of one line.
inline OSStatus exactBarFields(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range,
                               std::size_t count, CFRange* fields) {
    return exactFields(attribute, string, range, fieldSeparator(), count, fields);
}

// The whole string as a range.
inline CFRange wholeRange(CFStringRef string) { return CFRangeMake(0, string ? CFStringGetLength(string) : 0); }

// Condition keywords and their choices ("" for any value), parallel.
struct ConditionList {
    cf::Ref<CFMutableArrayRef> options;
    cf::Ref<CFMutableArrayRef> choices;
};

// The range's count "|" fields, of which the first is a condition list.
OSStatus conditionFields(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range, std::size_t count,
                         CFRange* fields, ConditionList* conditions);

// The attribute's whole value read as Count "|" fields of which the first is
// a condition list: the preamble of every kind whose value starts with its
// conditions.
template <std::size_t Count>
struct ConditionValue {
    CFStringRef value = nullptr;  // the attribute's own value, not owned
    CFRange fields[Count] = {};
    ConditionList conditions;
};

template <std::size_t Count>
OSStatus conditionValue(const CKAVULCPPDAttribute& attribute, ConditionValue<Count>* parsed) {
    parsed->value = attribute.valueString();
    return conditionFields(attribute, parsed->value, wholeRange(parsed->value), Count, parsed->fields,
                           &parsed->conditions);
}

// A keyword-and-choice pair that must name its keyword: a range that is
// blank, or whose asterisk a blank follows, names no option, and a rule keyed
// on no option could never be found, so it is malformed (-50).
OSStatus namedPair(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range,
                   cf::Ref<CFStringRef>* keyword, cf::Ref<CFStringRef>* choice);

// A new dictionary from each key to the value at the same position.
cf::Ref<CFMutableDictionaryRef> dictionaryOf(CFArrayRef keys, CFArrayRef values);

// The "\n" lines of a range that hold more than blanks, in order, each
// without the blanks around it (an indented line, a closing quote on an
// indented line of its own), handed to the visitor (CFRange -> status); the
// first nonzero status ends the walk.
template <class Visitor>
OSStatus forEachRuleLine(const CKAVULCPPDAttribute& attribute, CFStringRef string, CFRange range, Visitor&& visit) {
    std::int32_t position = -1;
    for (;;) {
        CFRange line;
        const bool found = attribute.nextSeparateString(string, range, position, lineSeparator(), &position, &line);
        line = trimmed(string, line);
        if (line.length > 0) {
            const OSStatus status = visit(line);
            if (status != kNoErr) return status;
        }
        if (!found) return kNoErr;
    }
}

// A new string of the range (the empty string for an empty range).
cf::Ref<CFStringRef> substring(CFStringRef string, CFRange range);

// The lookup key "first,second" (a none part reads as empty).
cf::Ref<CFStringRef> joinedKey(CFStringRef first, CFStringRef second);

}  // namespace rule_fields
