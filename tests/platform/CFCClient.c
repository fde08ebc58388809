/* cf_c_api.c - the stand-in seen from plain C through its public header
 * alone: objects are made, read back, copied and released, and the retain
 * counts say that nothing leaks and nothing is freed early. */
#include <CoreFoundation/CoreFoundation.h>

#include <stdio.h>
#include <string.h>

/* Grows by one for each failed CHECK; main turns a nonzero total into exit status 1. */
static int failures = 0;

/* A failed check is printed and counted but does not stop the function, so the lines after it
   still run. The condition is evaluated once, which matters because some checks also fill an
   output variable. The do/while (0) wrapper makes the macro a single statement that takes a
   semicolon. */
#define CHECK(cond)                                                     \
    do {                                                                \
        if (!(cond)) {                                                  \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                 \
        }                                                               \
    } while (0)

static void strings(void) {
    /* The literal is split before "e" because a hex escape swallows each hex digit that follows:
       \x9fe would be one oversized escape. */
    CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, "Gr\xc3\xbc\xc3\x9f" "e", kCFStringEncodingUTF8);
    char buffer[16];
    CFMutableStringRef m;
    CHECK(s != NULL);
    CHECK(CFGetTypeID(s) == CFStringGetTypeID());
    /* Length counts UTF-16 units: G, r, ü, ß and e give 5, although the UTF-8 form takes 7 bytes. */
    CHECK(CFStringGetLength(s) == 5);
    CHECK(CFStringGetCharacterAtIndex(s, 2) == 0x00FC);
    CHECK(CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8));
    CHECK(strcmp(buffer, "Gr\xc3\xbc\xc3\x9f" "e") == 0);
    /* Seven bytes and a terminator do not fit into 4, so the call must report failure. In the next
       check the buffer is large enough, but ü and ß have no ASCII form. */
    CHECK(!CFStringGetCString(s, buffer, 4, kCFStringEncodingUTF8));
    CHECK(!CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingASCII));
    CHECK(CFGetRetainCount(s) == 1);

    m = CFStringCreateMutableCopy(NULL, 0, s);
    CFStringAppend(m, CFSTR("!"));
    CHECK(CFStringGetLength(m) == 6);
    CHECK(!CFEqual(m, s));
    /* Removing the one unit at index 5, the "!", restores the content. Equality and hash go by
       content, not by mutability, and equal objects must have equal hashes. */
    CFStringDelete(m, CFRangeMake(5, 1));
    CHECK(CFEqual(m, s));
    CHECK(CFHash(m) == CFHash(s));
    CFRelease(m);
    CFRelease(s);
}

static void numbers(void) {
    signed char c = -8;
    short sh = -16000;
    int i = 2000000000;
    /* Needs more than 32 bits, so this and the checks on it count on a 64-bit long. */
    long l = -9000000000L;
    long long ll = 9000000000000000000LL;
    float f = 1.5f;
    double d = 0.1;
    CFNumberRef n;
    SInt64 out64 = 0;
    double outd = 0;

    n = CFNumberCreate(NULL, kCFNumberCharType, &c);
    /* The number is created with a C type name but reports the fixed-width type of the same size:
       char becomes SInt8, and below int becomes SInt32. */
    CHECK(CFNumberGetType(n) == kCFNumberSInt8Type && CFNumberGetByteSize(n) == 1);
    CHECK(CFNumberGetValue(n, kCFNumberSInt64Type, &out64) && out64 == -8);
    CFRelease(n);
    n = CFNumberCreate(NULL, kCFNumberShortType, &sh);
    CHECK(CFNumberGetType(n) == kCFNumberSInt16Type);
    CFRelease(n);
    n = CFNumberCreate(NULL, kCFNumberIntType, &i);
    CHECK(CFNumberGetType(n) == kCFNumberSInt32Type);
    CFRelease(n);
    n = CFNumberCreate(NULL, kCFNumberLongType, &l);
    CHECK(CFNumberGetType(n) == kCFNumberSInt64Type);
    CHECK(CFNumberGetValue(n, kCFNumberLongType, &out64) && out64 == -9000000000LL);
    CFRelease(n);
    n = CFNumberCreate(NULL, kCFNumberLongLongType, &ll);
    CHECK(CFNumberGetType(n) == kCFNumberSInt64Type && !CFNumberIsFloatType(n));
    CFRelease(n);
    n = CFNumberCreate(NULL, kCFNumberFloatType, &f);
    CHECK(CFNumberGetType(n) == kCFNumberFloat32Type && CFNumberIsFloatType(n));
    CHECK(CFNumberGetValue(n, kCFNumberDoubleType, &outd) && outd == 1.5);
    CFRelease(n);
    n = CFNumberCreate(NULL, kCFNumberDoubleType, &d);
    CHECK(CFNumberGetType(n) == kCFNumberFloat64Type && CFNumberGetByteSize(n) == 8);
    /* 0.1 does not fit an integer, so the call returns false yet still stores the truncated 0.
       out64 held -9000000000 before, so the zero shows that it was written. */
    CHECK(!CFNumberGetValue(n, kCFNumberSInt64Type, &out64) && out64 == 0);
    CFRelease(n);
}

static void containers(void) {
    CFStringRef key = CFStringCreateWithCString(NULL, "key", kCFStringEncodingUTF8);
    int seven = 7;
    CFNumberRef value = CFNumberCreate(NULL, kCFNumberIntType, &seven);
    const void* values[2];
    CFArrayRef array;
    CFArrayRef copy;
    CFMutableDictionaryRef dict;
    CFDictionaryRef frozen;

    values[0] = key;
    values[1] = value;
    array = CFArrayCreate(NULL, values, 2, &kCFTypeArrayCallBacks);
    CHECK(CFArrayGetCount(array) == 2);
    CHECK(CFArrayGetValueAtIndex(array, 1) == value);
    /* One reference belongs to this function and one to the array, whose callbacks retain what it
       holds. */
    CHECK(CFGetRetainCount(key) == 2 && CFGetRetainCount(value) == 2);
    copy = CFArrayCreateCopy(NULL, array);
    CHECK(CFEqual(copy, array));
    CHECK(CFGetRetainCount(key) == 3);

    dict = CFDictionaryCreateMutable(NULL, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(dict, key, array);
    CFDictionarySetValue(dict, CFSTR("other"), kCFBooleanTrue);
    CHECK(CFDictionaryGetCount(dict) == 2);
    /* A different string object with the same characters finds the entry, and the result is the
       stored pointer itself, not a copy. */
    CHECK(CFDictionaryGetValue(dict, CFSTR("key")) == array);
    CHECK(CFDictionaryContainsKey(dict, CFSTR("other")));
    CHECK(CFGetRetainCount(array) == 2);
    frozen = CFDictionaryCreateCopy(NULL, dict);
    CHECK(CFEqual(frozen, dict));
    CHECK(CFGetRetainCount(array) == 3);

    /* Each container gives back its references when it goes. The array falls from 3 to 1 after
       both dictionaries, and key falls from 3 to 2 with the copy and to 1 with the array. */
    CFRelease(frozen);
    CFRelease(dict);
    CHECK(CFGetRetainCount(array) == 1);
    CFRelease(copy);
    CHECK(CFGetRetainCount(key) == 2);
    CFRelease(array);
    CHECK(CFGetRetainCount(key) == 1 && CFGetRetainCount(value) == 1);
    CFRelease(value);
    CFRelease(key);
}

static void dataAndDates(void) {
    const UInt8 bytes[4] = {0, 1, 2, 0xFF};
    UInt8 back[4] = {0};
    CFDataRef data = CFDataCreate(NULL, bytes, 4);
    CFMutableDataRef grown = CFDataCreateMutableCopy(NULL, 0, data);
    CFDateRef date = CFDateCreate(NULL, 86400.5);
    CFDateRef same = CFDateCreate(NULL, CFDateGetAbsoluteTime(date));

    CHECK(CFDataGetLength(data) == 4);
    CFDataGetBytes(data, CFRangeMake(0, 4), back);
    CHECK(memcmp(back, bytes, 4) == 0);
    CFDataAppendBytes(grown, bytes, 2);
    /* Four original bytes and two appended ones make 6, so index 5 is the second source byte, 1. */
    CHECK(CFDataGetLength(grown) == 6 && CFDataGetBytePtr(grown)[5] == 1);
    CHECK(CFDateGetAbsoluteTime(date) == 86400.5);
    CHECK(CFEqual(date, same) && CFDateCompare(date, same, NULL) == kCFCompareEqualTo);
    CFRelease(same);
    CFRelease(date);
    CFRelease(grown);
    CFRelease(data);
}

static void constants(void) {
    /* A client may release a constant it was handed; it stays usable. */
    CFRelease(kCFBooleanTrue);
    CFRelease(kCFBooleanTrue);
    CHECK(CFBooleanGetValue(kCFBooleanTrue));
    CHECK(!CFBooleanGetValue(kCFBooleanFalse));
    CHECK(CFGetTypeID(kCFBooleanTrue) == CFBooleanGetTypeID());
    CHECK(CFGetTypeID(kCFNull) == CFNullGetTypeID());
    CHECK(!CFEqual(kCFBooleanTrue, kCFBooleanFalse));
}

static void nulls(void) {
    CHECK(CFStringGetLength(NULL) == 0);
    CHECK(CFArrayGetCount(NULL) == 0);
    CHECK(CFDictionaryGetValue(NULL, CFSTR("x")) == NULL);
    CHECK(CFGetRetainCount(NULL) == 0);
    /* Nothing to compare here: the step passes if the call returns. */
    CFRelease(NULL);
    CHECK(!CFEqual(NULL, CFSTR("x")));
}

int main(void) {
    strings();
    numbers();
    containers();
    dataAndDates();
    constants();
    nulls();
    if (failures) fprintf(stderr, "%d checks failed\n", failures);
    /* The count itself is not returned, since an exit status keeps only its low eight bits and 256
       failures would look like success. */
    return failures ? 1 : 0;
}
