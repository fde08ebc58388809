/*
 * CoreFoundation.h - public C interface of the object-model stand-in.
 *
 * Reference-counted strings (UTF-16 code units), arrays, dictionaries (which
 * keep insertion order), sets, numbers, booleans, data, dates, character
 * sets, errors and property lists, under the names that clients of the
 * printing platform already use. Every object is a CFTypeRef; the
 * Create/Copy rule holds: what a function named *Create* or *Copy* returns
 * belongs to the caller, everything else is borrowed.
 */
#ifndef CDM_COREFOUNDATION_H
#define CDM_COREFOUNDATION_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* The pair gives the C functions unmangled names, so that C and C++ callers link to the same
   symbols. In C both expand to nothing, since the language has no extern "C". The sibling headers
   use the pair as well and take it from here. */
#define CF_EXTERN_C_BEGIN extern "C" {
#define CF_EXTERN_C_END }
#else
#define CF_EXTERN_C_BEGIN
#define CF_EXTERN_C_END
#endif

/* Keeps a symbol exported even when the library is built with hidden visibility as its default.
   The C++ headers also put it on classes such as cf::Object, whose type information has to be
   visible across shared libraries for dynamic_cast in cf::as. */
#define CF_EXPORT __attribute__((visibility("default")))

CF_EXTERN_C_BEGIN

/* ---- base types ---------------------------------------------------- */

typedef unsigned char Boolean;
/* Signed, so that -1 can stand for "not found". Its width is that of long, so compare it with
   size_t only after ruling out negative values: a negative index turned unsigned becomes a huge
   one. */
typedef signed long CFIndex;
/* Kinds are registered while the program runs, so an id is no compile-time constant. Compare it
   with the result of a GetTypeID function and do not store it outside the process. */
typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;
/* Two objects that are equal have to give the same hash, or a hashed look-up misses them. A class
   that overrides cf::Object::isEqual therefore overrides hash too. */
typedef unsigned long CFHashCode;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef int64_t SInt64;
typedef uint8_t UInt8;
/* One UTF-16 code unit, not one character: U+1F600 takes two of them, 0xD83D and 0xDE00, and
   counts as length 2. */
typedef uint16_t UniChar;
typedef double CFTimeInterval;
/* Seconds from the start of 2001 in UTC. Earlier moments are negative: the start of 1970 is
   -978307200.0. */
typedef double CFAbsoluteTime;

/* In C++ this pointer has to be the address of the cf::Object subobject, because Object::fromCF
   casts straight back from void. cf::toCF does that conversion for the library's own classes. */
typedef const void *CFTypeRef;
/* Only another name for CFTypeRef, so the compiler accepts an object of whatever kind here.
   Whether it can go into a property list is checked at run time with CFPropertyListIsValid. */
typedef CFTypeRef CFPropertyListRef;
typedef const struct __CFAllocator *CFAllocatorRef;
/* The structures stay opaque and the const carries the mutability. A mutable reference converts to
   the immutable one by itself, which is also what lets cf::Ref<CFMutableStringRef> become
   cf::Ref<CFStringRef>. The way back needs a cast, and since both share one type id, a type check
   does not prove that the string may change; cf::isMutable does. */
typedef const struct __CFString *CFStringRef;
typedef struct __CFString *CFMutableStringRef;
typedef const struct __CFArray *CFArrayRef;
typedef struct __CFArray *CFMutableArrayRef;
typedef const struct __CFDictionary *CFDictionaryRef;
typedef struct __CFDictionary *CFMutableDictionaryRef;
typedef const struct __CFSet *CFSetRef;
typedef struct __CFSet *CFMutableSetRef;
typedef const struct __CFNumber *CFNumberRef;
typedef const struct __CFBoolean *CFBooleanRef;
typedef const struct __CFData *CFDataRef;
typedef struct __CFData *CFMutableDataRef;
typedef const struct __CFDate *CFDateRef;
typedef const struct __CFNull *CFNullRef;
typedef const struct __CFCharacterSet *CFCharacterSetRef;
typedef struct __CFCharacterSet *CFMutableCharacterSetRef;
/* Without const although it has no mutable twin; no function declared here changes an error once
   it is made. */
typedef struct __CFError *CFErrorRef;

#ifndef TRUE
/* Guarded because system headers may define the same names. */
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* A half-open span: location 2 with length 3 covers the indices 2, 3 and 4, and the first index
   past it is location + length, here 5. For strings both fields count UTF-16 code units, not
   characters. */
typedef struct {
    CFIndex location;
    CFIndex length;
} CFRange;

/* Static inline, so that each source file including this header gets its own copy and linking
   finds no duplicates. The values are stored unchecked; the second argument is a length and not an
   end index, so the indices 4 to 6 are CFRangeMake(4, 3). */
static inline CFRange CFRangeMake(CFIndex loc, CFIndex len) {
    CFRange r;
    r.location = loc;
    r.length = len;
    return r;
}

/* Compare an index with this value and do not test it for zero, since 0 is the valid index of the
   first element. */
enum { kCFNotFound = -1 };

typedef CFIndex CFComparisonResult;
/* Equality is 0, so a comparison result used directly as a condition is true when the values
   differ. */
enum { kCFCompareLessThan = -1, kCFCompareEqualTo = 0, kCFCompareGreaterThan = 1 };

/* The answers have to be consistent for a sort to work: if a comes before b, then b comes after a,
   and equal values answer 0 both ways round. The context carries the caller's own state, so the
   comparator needs no globals. */
typedef CFComparisonResult (*CFComparatorFunction)(const void *val1, const void *val2, void *context);

/* Allocators are accepted and ignored; NULL is the default allocator.
   Every function takes NULL (or an object of another kind) for an object
   argument and answers 0, empty or NULL; a change asked of an immutable
   object is refused and reported on stderr. */
CF_EXPORT extern const CFAllocatorRef kCFAllocatorDefault;
CF_EXPORT extern const CFAllocatorRef kCFAllocatorSystemDefault;

/* Each retain needs one matching CFRelease. Retain a borrowed object that has to outlive the
   container or owner it came from; in C++ cf::Ref does the pairing. */
CF_EXPORT CFTypeRef CFRetain(CFTypeRef cf);
/* The last release destroys the object, after which its pointer must not be used. Release what a
   Create or Copy function returned, never a borrowed result that was not retained first. */
CF_EXPORT void CFRelease(CFTypeRef cf);
/* For diagnosis only: the count is atomic and another thread can change it right after it is read,
   so no decision about ownership can rest on it. */
CF_EXPORT CFIndex CFGetRetainCount(CFTypeRef cf);
/* The basis of the checked casts: cf::as compares this id with that of the wanted kind and gives
   null when they differ. */
CF_EXPORT CFTypeID CFGetTypeID(CFTypeRef cf);
/* Compares by the object's own rule, cf::Object::isEqual, which is identity unless its class
   overrides it. Two distinct objects can therefore be equal while their pointers differ. */
CF_EXPORT Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);
CF_EXPORT CFHashCode CFHash(CFTypeRef cf);
CF_EXPORT CFStringRef CFCopyDescription(CFTypeRef cf);
CF_EXPORT CFStringRef CFCopyTypeIDDescription(CFTypeID type_id);

/* ---- null ---------------------------------------------------------- */

CF_EXPORT extern const CFNullRef kCFNull;
/* kCFNull is a real object that stands for "no value" inside a container, so it is not the NULL
   pointer. A typed look-up such as cf::get<CFStringRef> still gives null for it, because its kind
   differs. */
CF_EXPORT CFTypeID CFNullGetTypeID(void);

/* ---- strings ------------------------------------------------------- */

typedef UInt32 CFStringEncoding;

enum {
    /* Zero is a real encoding, so a zeroed CFStringEncoding means Mac Roman and not "unset";
       kCFStringEncodingInvalidId serves for the latter. */
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingWindowsLatin1 = 0x0500,
    kCFStringEncodingISOLatin1 = 0x0201,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUnicode = 0x0100,
    kCFStringEncodingUTF8 = 0x08000100,
    /* The same value as kCFStringEncodingUnicode, so a switch cannot have a case for both. */
    kCFStringEncodingUTF16 = 0x0100,
    kCFStringEncodingUTF16BE = 0x10000100,
    kCFStringEncodingUTF16LE = 0x14000100,
    kCFStringEncodingUTF32 = 0x0c000100,
    kCFStringEncodingUTF32BE = 0x18000100,
    kCFStringEncodingUTF32LE = 0x1c000100
};
/* A macro and not an enumerator, because the value does not fit an int, the classic type of
   enumeration constants in C. The suffix keeps it unsigned like CFStringEncoding. */
#define kCFStringEncodingInvalidId (0xffffffffU)

typedef CFOptionFlags CFStringCompareFlags;
/* Each option is a bit of its own, so options combine with "|": case-insensitive and numeric
   together are 1 | 64 = 65. */
enum {
    kCFCompareCaseInsensitive = 1,
    kCFCompareBackwards = 4,
    kCFCompareAnchored = 8,
    kCFCompareNonliteral = 16,
    kCFCompareLocalized = 32,
    kCFCompareNumerically = 64
};

CF_EXPORT CFTypeID CFStringGetTypeID(void);
/* An immortal, interned string for a literal (UTF-8); never freed. */
CF_EXPORT CFStringRef __CFStringMakeConstantString(const char *cStr);
#ifdef __cplusplus
/* Each use looks its literal up once. */
#define CFSTR(cStr) \
    ([]() -> CFStringRef { static const CFStringRef cdm_literal = __CFStringMakeConstantString("" cStr ""); return cdm_literal; }())
#else
/* C has no lambda to hold the result, so each use calls the function again; interning makes equal
   literals give the same object. The empty strings around the argument let only a literal compile,
   not a pointer variable. */
#define CFSTR(cStr) __CFStringMakeConstantString("" cStr "")
#endif

/* Creation answers NULL for bytes that are not valid in the encoding. */
CF_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char *cStr, CFStringEncoding encoding);
/* numBytes counts bytes and not characters: "é" is 2 bytes in UTF-8 and also 2 in UTF-16, while
   "e" is 1 and 2. */
CF_EXPORT CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8 *bytes, CFIndex numBytes,
                                              CFStringEncoding encoding, Boolean isExternalRepresentation);
/* numChars counts code units, so the buffer needs no terminating zero. */
CF_EXPORT CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar *chars, CFIndex numChars);
/* Use this to keep a string received as CFStringRef: it may really be a mutable one that its owner
   changes later. */
CF_EXPORT CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString);
CF_EXPORT CFStringRef CFStringCreateWithSubstring(CFAllocatorRef alloc, CFStringRef str, CFRange range);
CF_EXPORT CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength);
CF_EXPORT CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef alloc, CFIndex maxLength, CFStringRef theString);
CF_EXPORT CFArrayRef CFStringCreateArrayBySeparatingStrings(CFAllocatorRef alloc, CFStringRef theString,
                                                            CFStringRef separatorString);
CF_EXPORT CFStringRef CFStringCreateByCombiningStrings(CFAllocatorRef alloc, CFArrayRef theArray,
                                                       CFStringRef separatorString);

CF_EXPORT CFIndex CFStringGetLength(CFStringRef theString);
/* May answer one half of a surrogate pair, so do not take the result for a whole character. The 0
   given for a NULL string looks the same as a U+0000 in the text. */
CF_EXPORT UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx);
/* The buffer has to hold range.length units. No terminating zero is written. */
CF_EXPORT void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar *buffer);
/* Direct access to the code units; NULL only for an empty string. */
CF_EXPORT const UniChar *CFStringGetCharactersPtr(CFStringRef theString);
/* FALSE when the buffer is too small or a character cannot be encoded. */
CF_EXPORT Boolean CFStringGetCString(CFStringRef theString, char *buffer, CFIndex bufferSize,
                                     CFStringEncoding encoding);
/* Direct access for immutable strings in UTF-8 or ASCII; NULL otherwise (use CFStringGetCString then). */
CF_EXPORT const char *CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding);
/* A worst case for sizing a buffer, not the exact size. One UTF-16 unit needs at most 3 bytes in
   UTF-8 (a surrogate pair needs 4 for its two units), so 10 units need up to 30. Add one byte for
   the zero that CFStringGetCString writes. */
CF_EXPORT CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
/* Two counts come back: the result counts the code units converted, usedBufLen the bytes they
   took. For "é" in UTF-8 these are 1 and 2. A result below range.length means that the conversion
   stopped early. */
CF_EXPORT CFIndex CFStringGetBytes(CFStringRef theString, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                                   Boolean isExternalRepresentation, UInt8 *buffer, CFIndex maxBufLen,
                                   CFIndex *usedBufLen);
/* Decimal value of a leading number ("." always, whatever the C locale); 0 when there is none. */
CF_EXPORT SInt32 CFStringGetIntValue(CFStringRef str);
/* The 0 for text without a number cannot be told from the value of "0"; a caller that needs the
   difference has to look at the text itself. */
CF_EXPORT double CFStringGetDoubleValue(CFStringRef str);

CF_EXPORT CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                             CFStringCompareFlags compareOptions);
/* The range belongs to theString1 alone; theString2 takes part as a whole. */
CF_EXPORT CFComparisonResult CFStringCompareWithOptions(CFStringRef theString1, CFStringRef theString2,
                                                        CFRange rangeToCompare, CFStringCompareFlags compareOptions);
CF_EXPORT Boolean CFStringHasPrefix(CFStringRef theString, CFStringRef prefix);
CF_EXPORT Boolean CFStringHasSuffix(CFStringRef theString, CFStringRef suffix);
/* A match at the very start has location 0, so compare the location with kCFNotFound. */
CF_EXPORT CFRange CFStringFind(CFStringRef theString, CFStringRef stringToFind, CFStringCompareFlags compareOptions);
/* Read the result range only after TRUE. */
CF_EXPORT Boolean CFStringFindWithOptions(CFStringRef theString, CFStringRef stringToFind, CFRange rangeToSearch,
                                          CFStringCompareFlags searchOptions, CFRange *result);
/* Looks for a single character that is in the set, not for a sequence of them. */
CF_EXPORT Boolean CFStringFindCharacterFromSet(CFStringRef theString, CFCharacterSetRef theSet,
                                               CFRange rangeToSearch, CFStringCompareFlags searchOptions,
                                               CFRange *result);

/* A change may move the code units, so pointers from CFStringGetCharactersPtr and views from
   cf::view taken earlier must not be used afterwards. This holds for the other editing functions
   too. */
CF_EXPORT void CFStringAppend(CFMutableStringRef theString, CFStringRef appendedString);
CF_EXPORT void CFStringAppendCString(CFMutableStringRef theString, const char *cStr, CFStringEncoding encoding);
CF_EXPORT void CFStringAppendCharacters(CFMutableStringRef theString, const UniChar *chars, CFIndex numChars);
CF_EXPORT void CFStringInsert(CFMutableStringRef str, CFIndex idx, CFStringRef insertedStr);
CF_EXPORT void CFStringDelete(CFMutableStringRef theString, CFRange range);
/* Later indices shift by the replacement's length less range.length: replacing location 1, length
   2 of "abcd" with "X" gives "aXd", and "d" moves from index 3 to 2. */
CF_EXPORT void CFStringReplace(CFMutableStringRef theString, CFRange range, CFStringRef replacement);
/* Replaces the whole content and searches for nothing; CFStringFindAndReplace below does the
   searching. */
CF_EXPORT void CFStringReplaceAll(CFMutableStringRef theString, CFStringRef replacement);
/* Answers the number of replacements: turning "." into "-" throughout "a.b.c" gives "a-b-c" and 2. */
CF_EXPORT CFIndex CFStringFindAndReplace(CFMutableStringRef theString, CFStringRef stringToFind,
                                         CFStringRef replacementString, CFRange rangeToSearch,
                                         CFStringCompareFlags compareOptions);
CF_EXPORT void CFStringTrimWhitespace(CFMutableStringRef theString);
/* ASCII-and-Latin case mapping; the locale argument is accepted and ignored. */
CF_EXPORT void CFStringUppercase(CFMutableStringRef theString, const void *locale);
CF_EXPORT void CFStringLowercase(CFMutableStringRef theString, const void *locale);

/* ---- character sets ------------------------------------------------ */

CF_EXPORT CFTypeID CFCharacterSetGetTypeID(void);
CF_EXPORT CFCharacterSetRef CFCharacterSetCreateWithCharactersInString(CFAllocatorRef alloc, CFStringRef theString);
/* The range counts character codes: location 0x30 with length 10 is U+0030 to U+0039, the digits 0
   to 9. */
CF_EXPORT CFCharacterSetRef CFCharacterSetCreateWithCharactersInRange(CFAllocatorRef alloc, CFRange theRange);
/* Takes one code unit, so a character above U+FFFF cannot be asked about in a single call. */
CF_EXPORT Boolean CFCharacterSetIsCharacterMember(CFCharacterSetRef theSet, UniChar theChar);

/* ---- arrays -------------------------------------------------------- */

typedef const void *(*CFArrayRetainCallBack)(CFAllocatorRef allocator, const void *value);
typedef void (*CFArrayReleaseCallBack)(CFAllocatorRef allocator, const void *value);
typedef CFStringRef (*CFArrayCopyDescriptionCallBack)(const void *value);
typedef Boolean (*CFArrayEqualCallBack)(const void *value1, const void *value2);
/* Tells an array how to hold its elements. Retain and release have to match, since one gives back
   what the other took. Retain answers a pointer, so it may supply another object, such as a copy,
   to be stored in place of the one passed. */
typedef struct {
    CFIndex version;
    CFArrayRetainCallBack retain;
    CFArrayReleaseCallBack release;
    CFArrayCopyDescriptionCallBack copyDescription;
    CFArrayEqualCallBack equal;
} CFArrayCallBacks;
/* Returns nothing, so it cannot end the walk early; results travel out through context. */
typedef void (*CFArrayApplierFunction)(const void *value, void *context);

/* For elements that are CFTypeRef objects. The array takes its own reference to each, so code that
   created an object just to add it still has to release it. */
CF_EXPORT extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CF_EXPORT CFTypeID CFArrayGetTypeID(void);
CF_EXPORT CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void **values, CFIndex numValues,
                                   const CFArrayCallBacks *callBacks);
/* The copy is shallow: both arrays share the same element objects. CFPropertyListCreateDeepCopy
   copies nested containers as well. */
CF_EXPORT CFArrayRef CFArrayCreateCopy(CFAllocatorRef allocator, CFArrayRef theArray);
CF_EXPORT CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFArrayCallBacks *callBacks);
CF_EXPORT CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity,
                                                     CFArrayRef theArray);
CF_EXPORT CFIndex CFArrayGetCount(CFArrayRef theArray);
/* The element is borrowed: retain it if it must survive its removal or the array. cf::at checks
   the index before it calls this. */
CF_EXPORT const void *CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);
CF_EXPORT void CFArrayGetValues(CFArrayRef theArray, CFRange range, const void **values);
CF_EXPORT Boolean CFArrayContainsValue(CFArrayRef theArray, CFRange range, const void *value);
/* With duplicates the first and last searches differ: in [a, b, a] the value a is found at 0 here
   and at 2 by the next function. */
CF_EXPORT CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef theArray, CFRange range, const void *value);
CF_EXPORT CFIndex CFArrayGetLastIndexOfValue(CFArrayRef theArray, CFRange range, const void *value);
CF_EXPORT void CFArrayApplyFunction(CFArrayRef theArray, CFRange range, CFArrayApplierFunction applier,
                                    void *context);
CF_EXPORT void CFArrayAppendValue(CFMutableArrayRef theArray, const void *value);
CF_EXPORT void CFArrayInsertValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void *value);
CF_EXPORT void CFArraySetValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void *value);
/* Later elements move down by one: after index 1 of [a, b, c] is removed, c is at 1. A loop that
   removes while it walks therefore has to go from the highest index to the lowest. */
CF_EXPORT void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx);
CF_EXPORT void CFArrayRemoveAllValues(CFMutableArrayRef theArray);
/* The range selects from otherArray; the chosen elements go to the end of theArray. */
CF_EXPORT void CFArrayAppendArray(CFMutableArrayRef theArray, CFArrayRef otherArray, CFRange otherRange);
CF_EXPORT void CFArrayExchangeValuesAtIndices(CFMutableArrayRef theArray, CFIndex idx1, CFIndex idx2);
/* Stable sort. */
CF_EXPORT void CFArraySortValues(CFMutableArrayRef theArray, CFRange range, CFComparatorFunction comparator,
                                 void *context);

/* ---- dictionaries (insertion order is kept) ------------------------ */

typedef const void *(*CFDictionaryRetainCallBack)(CFAllocatorRef allocator, const void *value);
typedef void (*CFDictionaryReleaseCallBack)(CFAllocatorRef allocator, const void *value);
typedef CFStringRef (*CFDictionaryCopyDescriptionCallBack)(const void *value);
typedef Boolean (*CFDictionaryEqualCallBack)(const void *value1, const void *value2);
typedef CFHashCode (*CFDictionaryHashCallBack)(const void *value);
/* Keys have a hash callback besides equal, because look-up goes by hash and then by equality. A
   key must not change in a way that alters either while it is in the dictionary. */
typedef struct {
    CFIndex version;
    CFDictionaryRetainCallBack retain;
    CFDictionaryReleaseCallBack release;
    CFDictionaryCopyDescriptionCallBack copyDescription;
    CFDictionaryEqualCallBack equal;
    CFDictionaryHashCallBack hash;
} CFDictionaryKeyCallBacks;
/* The same without a hash, since values are never looked up by one. */
typedef struct {
    CFIndex version;
    CFDictionaryRetainCallBack retain;
    CFDictionaryReleaseCallBack release;
    CFDictionaryCopyDescriptionCallBack copyDescription;
    CFDictionaryEqualCallBack equal;
} CFDictionaryValueCallBacks;
typedef void (*CFDictionaryApplierFunction)(const void *key, const void *value, void *context);

CF_EXPORT extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
/* Copies each string key, so that a mutable string used as a key can change afterwards without
   disturbing the dictionary. */
CF_EXPORT extern const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks;
CF_EXPORT extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

CF_EXPORT CFTypeID CFDictionaryGetTypeID(void);
/* The two arrays run in parallel: keys[i] belongs to values[i], and both need numValues entries. */
CF_EXPORT CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void **keys, const void **values,
                                             CFIndex numValues, const CFDictionaryKeyCallBacks *keyCallBacks,
                                             const CFDictionaryValueCallBacks *valueCallBacks);
CF_EXPORT CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef allocator, CFDictionaryRef theDict);
CF_EXPORT CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                           const CFDictionaryKeyCallBacks *keyCallBacks,
                                                           const CFDictionaryValueCallBacks *valueCallBacks);
CF_EXPORT CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity,
                                                               CFDictionaryRef theDict);
CF_EXPORT CFIndex CFDictionaryGetCount(CFDictionaryRef theDict);
/* Borrowed, as with arrays. NULL alone does not show whether the key is missing or holds a NULL
   value; CFDictionaryGetValueIfPresent tells them apart. */
CF_EXPORT const void *CFDictionaryGetValue(CFDictionaryRef theDict, const void *key);
CF_EXPORT Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void *key, const void **value);
CF_EXPORT Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void *key);
CF_EXPORT Boolean CFDictionaryContainsValue(CFDictionaryRef theDict, const void *value);
/* Keys and values in insertion order. */
CF_EXPORT void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void **keys, const void **values);
/* The applier must not change the dictionary it is walking. In C++ cf::entries walks a snapshot
   instead, but that snapshot holds plain pointers and keeps no object alive. */
CF_EXPORT void CFDictionaryApplyFunction(CFDictionaryRef theDict, CFDictionaryApplierFunction applier,
                                         void *context);
/* Set replaces the value of an existing key in place (its position is kept). */
CF_EXPORT void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void *key, const void *value);
/* Add leaves an existing key's value alone, and Replace below does nothing for a missing key. With
   {a: 1}, adding a: 2 keeps 1, and replacing b: 2 adds no b. */
CF_EXPORT void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void *key, const void *value);
CF_EXPORT void CFDictionaryReplaceValue(CFMutableDictionaryRef theDict, const void *key, const void *value);
/* Drops the dictionary's hold on the value, so retain a value obtained from CFDictionaryGetValue
   before removing its key if it is still needed. */
CF_EXPORT void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void *key);
CF_EXPORT void CFDictionaryRemoveAllValues(CFMutableDictionaryRef theDict);

/* ---- sets ---------------------------------------------------------- */

typedef const void *(*CFSetRetainCallBack)(CFAllocatorRef allocator, const void *value);
typedef void (*CFSetReleaseCallBack)(CFAllocatorRef allocator, const void *value);
typedef CFStringRef (*CFSetCopyDescriptionCallBack)(const void *value);
typedef Boolean (*CFSetEqualCallBack)(const void *value1, const void *value2);
typedef CFHashCode (*CFSetHashCallBack)(const void *value);
typedef struct {
    CFIndex version;
    CFSetRetainCallBack retain;
    CFSetReleaseCallBack release;
    CFSetCopyDescriptionCallBack copyDescription;
    CFSetEqualCallBack equal;
    CFSetHashCallBack hash;
} CFSetCallBacks;
typedef void (*CFSetApplierFunction)(const void *value, void *context);

CF_EXPORT extern const CFSetCallBacks kCFTypeSetCallBacks;

CF_EXPORT CFTypeID CFSetGetTypeID(void);
CF_EXPORT CFSetRef CFSetCreate(CFAllocatorRef allocator, const void **values, CFIndex numValues,
                               const CFSetCallBacks *callBacks);
CF_EXPORT CFSetRef CFSetCreateCopy(CFAllocatorRef allocator, CFSetRef theSet);
CF_EXPORT CFMutableSetRef CFSetCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                             const CFSetCallBacks *callBacks);
CF_EXPORT CFMutableSetRef CFSetCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity, CFSetRef theSet);
CF_EXPORT CFIndex CFSetGetCount(CFSetRef theSet);
CF_EXPORT Boolean CFSetContainsValue(CFSetRef theSet, const void *value);
/* Answers the member stored in the set, which may be a different object from the equal one passed
   in. */
CF_EXPORT const void *CFSetGetValue(CFSetRef theSet, const void *value);
/* The buffer has to hold CFSetGetCount pointers. Do not rely on their order. */
CF_EXPORT void CFSetGetValues(CFSetRef theSet, const void **values);
CF_EXPORT void CFSetApplyFunction(CFSetRef theSet, CFSetApplierFunction applier, void *context);
/* Keeps the member already there when an equal one is added; CFSetSetValue puts the new object in
   its place. */
CF_EXPORT void CFSetAddValue(CFMutableSetRef theSet, const void *value);
CF_EXPORT void CFSetSetValue(CFMutableSetRef theSet, const void *value);
CF_EXPORT void CFSetRemoveValue(CFMutableSetRef theSet, const void *value);
CF_EXPORT void CFSetRemoveAllValues(CFMutableSetRef theSet);

/* ---- booleans ------------------------------------------------------ */

/* Immortal: retaining or releasing them does nothing. */
CF_EXPORT extern const CFBooleanRef kCFBooleanTrue;
CF_EXPORT extern const CFBooleanRef kCFBooleanFalse;
CF_EXPORT CFTypeID CFBooleanGetTypeID(void);
/* Test a boolean object through this function: kCFBooleanFalse is itself a non-null pointer and so
   counts as true in a condition. A NULL argument reads as false. */
CF_EXPORT Boolean CFBooleanGetValue(CFBooleanRef boolean);

/* ---- numbers ------------------------------------------------------- */

typedef CFIndex CFNumberType;
enum {
    kCFNumberSInt8Type = 1,
    kCFNumberSInt16Type = 2,
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat32Type = 5,
    kCFNumberFloat64Type = 6,
    kCFNumberCharType = 7,
    kCFNumberShortType = 8,
    kCFNumberIntType = 9,
    kCFNumberLongType = 10,
    kCFNumberLongLongType = 11,
    kCFNumberFloatType = 12,
    kCFNumberDoubleType = 13,
    kCFNumberCFIndexType = 14,
    kCFNumberNSIntegerType = 15,
    kCFNumberCGFloatType = 16,
    /* Equal to the last type and not one past it, so valid types run from 1 to 16 inclusive. */
    kCFNumberMaxType = 16
};

CF_EXPORT CFTypeID CFNumberGetTypeID(void);
/* The number keeps the canonical type of theType (Char -> SInt8, Int -> SInt32, Long -> SInt64, ...). */
CF_EXPORT CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void *valuePtr);
/* May differ from the type given at creation: a number made with kCFNumberIntType (9) answers
   kCFNumberSInt32Type (3). Compare with the canonical types only. */
CF_EXPORT CFNumberType CFNumberGetType(CFNumberRef number);
CF_EXPORT CFIndex CFNumberGetByteSize(CFNumberRef number);
CF_EXPORT Boolean CFNumberIsFloatType(CFNumberRef number);
/* Writes the converted value; answers FALSE when the conversion lost information. */
CF_EXPORT Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void *valuePtr);
CF_EXPORT CFComparisonResult CFNumberCompare(CFNumberRef number, CFNumberRef otherNumber, void *context);

/* ---- data ---------------------------------------------------------- */

CF_EXPORT CFTypeID CFDataGetTypeID(void);
CF_EXPORT CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8 *bytes, CFIndex length);
CF_EXPORT CFDataRef CFDataCreateCopy(CFAllocatorRef allocator, CFDataRef theData);
CF_EXPORT CFMutableDataRef CFDataCreateMutable(CFAllocatorRef allocator, CFIndex capacity);
CF_EXPORT CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity, CFDataRef theData);
CF_EXPORT CFIndex CFDataGetLength(CFDataRef theData);
CF_EXPORT const UInt8 *CFDataGetBytePtr(CFDataRef theData);
CF_EXPORT UInt8 *CFDataGetMutableBytePtr(CFMutableDataRef theData);
CF_EXPORT void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8 *buffer);
/* May move the bytes, as appending may, so fetch the byte pointers again afterwards. */
CF_EXPORT void CFDataSetLength(CFMutableDataRef theData, CFIndex length);
CF_EXPORT void CFDataAppendBytes(CFMutableDataRef theData, const UInt8 *bytes, CFIndex length);

/* ---- dates --------------------------------------------------------- */

/* Seconds between 1970-01-01 and the reference date 2001-01-01 (UTC). */
#define kCFAbsoluteTimeIntervalSince1970 978307200.0

CF_EXPORT CFTypeID CFDateGetTypeID(void);
/* Add kCFAbsoluteTimeIntervalSince1970 to get Unix time: 0.0 here is 978307200.0 there. This is
   wall-clock time, which can jump when the system clock is set. */
CF_EXPORT CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);
CF_EXPORT CFDateRef CFDateCreate(CFAllocatorRef allocator, CFAbsoluteTime at);
/* The 0 given for NULL is also a real date, the reference date itself. */
CF_EXPORT CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate);
CF_EXPORT CFComparisonResult CFDateCompare(CFDateRef theDate, CFDateRef otherDate, void *context);

/* ---- errors -------------------------------------------------------- */

CF_EXPORT extern const CFStringRef kCFErrorDomainPOSIX;
/* A code has meaning only within its domain, so check the domain before comparing codes. */
CF_EXPORT extern const CFStringRef kCFErrorDomainCocoa;

CF_EXPORT CFTypeID CFErrorGetTypeID(void);
CF_EXPORT CFErrorRef CFErrorCreate(CFAllocatorRef allocator, CFStringRef domain, CFIndex code,
                                   CFDictionaryRef userInfo);
CF_EXPORT CFStringRef CFErrorGetDomain(CFErrorRef err);
CF_EXPORT CFIndex CFErrorGetCode(CFErrorRef err);
/* Belongs to the caller and has to be released, unlike the borrowed domain from CFErrorGetDomain. */
CF_EXPORT CFStringRef CFErrorCopyDescription(CFErrorRef err);

/* ---- property lists ------------------------------------------------ */

typedef CFOptionFlags CFPropertyListMutabilityOptions;
/* Steps of one scale: 1 makes arrays and dictionaries changeable, 2 strings and data as well.
   cf::isMutable shows the outcome for a given object. */
enum {
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2
};

typedef CFIndex CFPropertyListFormat;
enum {
    kCFPropertyListOpenStepFormat = 1,
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200
};

/* Error codes of a failed read or write (domain kCFErrorDomainCocoa). */
enum {
    kCFPropertyListReadCorruptError = 3840,
    kCFPropertyListReadUnknownVersionError = 3841,
    kCFPropertyListReadStreamError = 3842,
    kCFPropertyListWriteStreamError = 3851
};

/* Reads the XML, binary ("bplist00") or old text form (UTF-8 or UTF-16 with a byte-order mark).
   XML is parsed without network access, DTD loading or entity substitution. */
CF_EXPORT CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef allocator, CFDataRef data,
                                                         CFOptionFlags options, CFPropertyListFormat *format,
                                                         CFErrorRef *error);
/* Writes the XML form (the only one supported for writing). */
CF_EXPORT CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                             CFPropertyListFormat format, CFOptionFlags options,
                                             CFErrorRef *error);
/* Copies nested containers too, so changing the copy leaves the original tree as it was. The
   option decides which parts of the copy may change. */
CF_EXPORT CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                                         CFOptionFlags mutabilityOption);
CF_EXPORT Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format);

/* Closed before the includes below, since each of those headers opens its own block. They stand at
   the end because they use the types declared above, such as CFStringRef and CFIndex. */
CF_EXTERN_C_END

#include <CoreFoundation/CFURL.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFPreferences.h>

#endif /* CDM_COREFOUNDATION_H */
