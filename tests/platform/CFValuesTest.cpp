// Numbers, containers and the object model of the stand-in: canonical
// number types and lossy reads, insertion order, element callbacks, deep
// equality and the library's own kinds inside containers.
#include <CoreFoundation/CFRef.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Exercises numbers, booleans, strings as keywords, containers, custom object kinds, data and
// dates through both the C functions and the `cf` helpers. Objects are held by owning references
// that release them at the end of their scope, which lets the tests follow ownership through
// retain counts and destructor calls. Equality and hashing run through much of it, since
// dictionaries, sets and array searches find their elements by them. `makeNumber` builds the typed
// numbers for the number tests. Other tests pass null, wrong kinds or positions out of range and
// expect an empty answer or no change.
template <class T>
cf::Ref<CFNumberRef> makeNumber(CFNumberType type, T value) {
    return cf::adopt(CFNumberCreate(nullptr, type, &value));
}

TEST(CFNumber, KeepsTheCanonicalType) {
    struct Case {
        cf::Ref<CFNumberRef> number;
        CFNumberType canonical;
        CFIndex size;
    };
    // Each row stores 1, so that later rows can be compared with the first one. The rows for long,
    // CFIndex and NSInteger expect 8 bytes, which holds where long is 64 bits wide.
    const Case cases[] = {
        {makeNumber<signed char>(kCFNumberCharType, 1), kCFNumberSInt8Type, 1},
        {makeNumber<short>(kCFNumberShortType, 1), kCFNumberSInt16Type, 2},
        {makeNumber<int>(kCFNumberIntType, 1), kCFNumberSInt32Type, 4},
        {makeNumber<long>(kCFNumberLongType, 1), kCFNumberSInt64Type, 8},
        {makeNumber<long long>(kCFNumberLongLongType, 1), kCFNumberSInt64Type, 8},
        {makeNumber<CFIndex>(kCFNumberCFIndexType, 1), kCFNumberSInt64Type, 8},
        {makeNumber<long>(kCFNumberNSIntegerType, 1), kCFNumberSInt64Type, 8},
        {makeNumber<float>(kCFNumberFloatType, 1), kCFNumberFloat32Type, 4},
        {makeNumber<double>(kCFNumberDoubleType, 1), kCFNumberFloat64Type, 8},
        {makeNumber<double>(kCFNumberCGFloatType, 1), kCFNumberFloat64Type, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFNumberGetType(c.number.get()), c.canonical);
        EXPECT_EQ(CFNumberGetByteSize(c.number.get()), c.size);
        // Numbers compare by value across types.
        EXPECT_TRUE(CFEqual(c.number.get(), cases[0].number.get()));
        // Equal objects need equal hashes, or a number stored under one type couldn't be found as
        // a key of another type.
        EXPECT_EQ(CFHash(c.number.get()), CFHash(cases[0].number.get()));
    }
}

TEST(CFNumber, SixtyFourBitExtremesSurvive) {
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        auto n = makeNumber(kCFNumberSInt64Type, v);
        std::int64_t back = 0;
        EXPECT_TRUE(CFNumberGetValue(n.get(), kCFNumberSInt64Type, &back));
        EXPECT_EQ(back, v);
        // 2^63 - 1 has no exact double: the read is lossy but still written.
        double d = 0;
        // The minimum, -2^63, is a power of two and fits a double exactly, so that read alone
        // reports success. The maximum is rounded up to 2^63.
        EXPECT_EQ(CFNumberGetValue(n.get(), kCFNumberFloat64Type, &d), v == std::numeric_limits<std::int64_t>::min());
        EXPECT_EQ(d, static_cast<double>(v));
    }
    auto big = makeNumber(kCFNumberSInt64Type, std::numeric_limits<std::int64_t>::max());
    auto bigMinusOne = makeNumber(kCFNumberSInt64Type, std::numeric_limits<std::int64_t>::max() - 1);
    // As doubles both values round to 2^63 and would look equal, so two integers must be compared
    // as integers.
    EXPECT_FALSE(CFEqual(big.get(), bigMinusOne.get()));
    EXPECT_EQ(CFNumberCompare(bigMinusOne.get(), big.get(), nullptr), kCFCompareLessThan);
}

TEST(CFNumber, LossyReadsWriteTheConvertedValue) {
    struct Case {
        const char* what;
        cf::Ref<CFNumberRef> number;
        CFNumberType type;
        bool exact;
        // A double holds each value of the four types read here exactly, so one field serves them
        // all and the comparison needs no tolerance.
        double written;
    };
    // Integers that don't fit keep their low bits: 300 is 0x12C and leaves 0x2C, which is 44;
    // 70000 - 65536 is 4464. Fractions are cut toward zero, so -2.75 gives -2. A double beyond the
    // range stops at the limit, as 1e20 does. 16777217 is 2^24 + 1, one more than a float can hold
    // exactly, and becomes 2^24.
    const Case cases[] = {
        {"300 into SInt8", makeNumber<int>(kCFNumberIntType, 300), kCFNumberSInt8Type, false, 44},
        {"-129 into SInt8", makeNumber<int>(kCFNumberIntType, -129), kCFNumberSInt8Type, false, 127},
        {"127 into SInt8", makeNumber<int>(kCFNumberIntType, 127), kCFNumberSInt8Type, true, 127},
        {"70000 into SInt16", makeNumber<int>(kCFNumberIntType, 70000), kCFNumberShortType, false, 4464},
        {"2.75 into SInt32", makeNumber<double>(kCFNumberDoubleType, 2.75), kCFNumberIntType, false, 2},
        {"-2.75 into SInt32", makeNumber<double>(kCFNumberDoubleType, -2.75), kCFNumberIntType, false, -2},
        {"4.0 into SInt32", makeNumber<double>(kCFNumberDoubleType, 4.0), kCFNumberIntType, true, 4},
        {"1e20 into SInt32", makeNumber<double>(kCFNumberDoubleType, 1e20), kCFNumberIntType, false, INT32_MAX},
        {"0.1 into Float32", makeNumber<double>(kCFNumberDoubleType, 0.1), kCFNumberFloatType, false, 0.1f},
        {"0.5 into Float32", makeNumber<double>(kCFNumberDoubleType, 0.5), kCFNumberFloatType, true, 0.5},
        {"16777217 into Float32", makeNumber<int>(kCFNumberIntType, 16777217), kCFNumberFloatType, false, 16777216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double written = 0;
        bool exact = false;
        // The read writes through an untyped pointer, so each type needs a variable of its own
        // width; a wider value written into a narrower variable would overrun it.
        switch (c.type) {
            case kCFNumberSInt8Type: {
                std::int8_t v = 0;
                exact = CFNumberGetValue(c.number.get(), c.type, &v);
                written = v;
                break;
            }
            case kCFNumberShortType: {
                short v = 0;
                exact = CFNumberGetValue(c.number.get(), c.type, &v);
                written = v;
                break;
            }
            case kCFNumberIntType: {
                int v = 0;
                exact = CFNumberGetValue(c.number.get(), c.type, &v);
                written = v;
                break;
            }
            // The rows that remain read a float, so a row with a new type needs a case of its own
            // here.
            default: {
                float v = 0;
                exact = CFNumberGetValue(c.number.get(), c.type, &v);
                written = v;
            }
        }
        EXPECT_EQ(exact, c.exact);
        EXPECT_EQ(written, c.written);
    }
    auto nan = makeNumber<double>(kCFNumberDoubleType, std::nan(""));
    // Starting from 7 shows that the failed read still writes: NaN has no integer value and is
    // stored as 0.
    int v = 7;
    EXPECT_FALSE(CFNumberGetValue(nan.get(), kCFNumberIntType, &v));
    EXPECT_EQ(v, 0);
}

TEST(CFNumber, BooleansAreConstantsOfTheirOwnKind) {
    // A boolean and a number stay different even where both could mean 1, so neither can stand for
    // the other as a key or value.
    auto one = cf::number(1);
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, one.get()));
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
    CFIndex before = CFGetRetainCount(kCFBooleanTrue);
    CFRetain(kCFBooleanTrue);
    CFRelease(kCFBooleanTrue);
    // One release more than there were retains. The count must still be the same afterwards, since
    // the constant is shared by the whole process.
    CFRelease(kCFBooleanTrue);
    EXPECT_EQ(CFGetRetainCount(kCFBooleanTrue), before);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
}

// The typed look-ups every layer reads tables with: null for a missing
// container, key or index and for a value of another kind; CFTypeRef takes
// any kind, and a C-string key names the same entry as a string.
TEST(CFTypedLookUp, AnswersNullUnlessPresentAndOfTheKind) {
    auto d = cf::mutableDictionary();
    CFDictionarySetValue(d.get(), CFSTR("text"), CFSTR("value"));
    CFDictionarySetValue(d.get(), CFSTR("flag"), kCFBooleanTrue);
    auto a = cf::mutableArray();
    CFArrayAppendValue(a.get(), CFSTR("first"));
    CFArrayAppendValue(a.get(), kCFBooleanFalse);

    EXPECT_TRUE(cf::equal(cf::get<CFStringRef>(d.get(), "text"), u"value"));
    // The entry exists but holds a boolean, so a look-up for a string answers null. Asking for
    // CFTypeRef below shows that the value is there, which tells a wrong kind from a missing key.
    EXPECT_EQ(cf::get<CFStringRef>(d.get(), "flag"), nullptr);
    EXPECT_EQ(cf::get<CFTypeRef>(d.get(), "flag"), kCFBooleanTrue);
    EXPECT_EQ(cf::get<CFTypeRef>(d.get(), "absent"), nullptr);
    // The casts choose between the overload with a C-string key and the one with an object key,
    // and each must accept null.
    EXPECT_EQ(cf::get<CFTypeRef>(d.get(), static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(cf::get<CFTypeRef>(d.get(), static_cast<CFTypeRef>(nullptr)), nullptr);
    EXPECT_EQ(cf::get<CFTypeRef>(nullptr, "text"), nullptr);

    EXPECT_TRUE(cf::equal(cf::at<CFStringRef>(a.get(), 0), u"first"));
    EXPECT_EQ(cf::at<CFStringRef>(a.get(), 1), nullptr);
    EXPECT_EQ(cf::at<CFTypeRef>(a.get(), 1), kCFBooleanFalse);
    // The array has two elements, so -1 and 2 are the nearest positions outside it on either side.
    for (CFIndex outside : {CFIndex{-1}, CFIndex{2}}) EXPECT_EQ(cf::at<CFTypeRef>(a.get(), outside), nullptr);
    EXPECT_EQ(cf::at<CFTypeRef>(nullptr, 0), nullptr);

    EXPECT_TRUE(cf::containsString(a.get(), CFSTR("first")));
    EXPECT_FALSE(cf::containsString(a.get(), CFSTR("First")));
    EXPECT_FALSE(cf::containsString(nullptr, CFSTR("first")));
}

// Keywords named once as C strings compare with the strings read from files.
TEST(CFStringEqual, ComparesWithAnAsciiKeyword) {
    struct Case {
        CFStringRef string;
        const char* keyword;
        bool equal;
    };
    // "PageSiz" stands on either side in turn, so a match on a common prefix isn't enough: both
    // texts must end together. A null on either side equals nothing, so a null string differs even
    // from an empty keyword.
    const Case cases[] = {
        {CFSTR("PageSize"), "PageSize", true},   {CFSTR("PageSize"), "PageSiz", false},
        {CFSTR("PageSiz"), "PageSize", false},   {CFSTR("pagesize"), "PageSize", false},
        {CFSTR(""), "", true},                   {nullptr, "", false},
        {CFSTR("PageSize"), nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cf::equal(c.string, c.keyword), c.equal)
            << (c.string ? cf::utf8(c.string) : "(none)") << " vs " << (c.keyword ? c.keyword : "(none)");
    }
}

TEST(CFDictionary, KeepsInsertionOrderAndPlaceOnReplace) {
    auto d = cf::mutableDictionary();
    for (const char* k : {"zeta", "alpha", "mid", "beta"}) CFDictionarySetValue(d.get(), cf::string(k).get(), kCFNull);
    // Setting a key that exists changes its value and leaves it in second place.
    CFDictionarySetValue(d.get(), CFSTR("alpha"), CFSTR("replaced"));
    CFDictionaryRemoveValue(d.get(), CFSTR("mid"));
    CFDictionaryAddValue(d.get(), CFSTR("zeta"), CFSTR("ignored: add keeps the old value"));
    CFDictionaryReplaceValue(d.get(), CFSTR("absent"), CFSTR("ignored: replace adds nothing"));
    // The key was removed above, so it counts as new and goes to the end, after "beta", instead of
    // returning to its old third place.
    CFDictionarySetValue(d.get(), CFSTR("mid"), kCFBooleanTrue);
    std::vector<std::string> keys;
    for (auto [key, value] : cf::entries(d.get())) keys.push_back(cf::utf8(static_cast<CFStringRef>(key)));
    EXPECT_THAT(keys, testing::ElementsAre("zeta", "alpha", "beta", "mid"));
    EXPECT_TRUE(cf::equal(cf::get<CFStringRef>(d.get(), CFSTR("alpha")), u"replaced"));
    EXPECT_EQ(cf::get<CFStringRef>(d.get(), CFSTR("mid")), nullptr);  // a boolean, not a string
    EXPECT_EQ(CFDictionaryGetValue(d.get(), CFSTR("zeta")), kCFNull);

    // Many removals compact the table without losing order or entries.
    auto big = cf::mutableDictionary();
    // The key and value objects are temporaries that end with the statement, so the dictionary's
    // own references keep them alive.
    for (int i = 0; i < 200; ++i) CFDictionarySetValue(big.get(), cf::number(i).get(), cf::number(i * 2).get());
    // Removes 0, 3, 6 and so on up to 198, which is 67 keys and leaves 133 of the 200.
    for (int i = 0; i < 200; i += 3) CFDictionaryRemoveValue(big.get(), cf::number(i).get());
    int expected = 1;
    for (auto [key, value] : cf::entries(big.get())) {
        // If the read fails, -1 remains and the comparison below reports it.
        int k = -1;
        CFNumberGetValue(static_cast<CFNumberRef>(key), kCFNumberIntType, &k);
        EXPECT_EQ(k, expected);
        // Steps over the multiples of 3: from 1 to 2, then from 2 to 4, then 5, 7 and so on.
        expected += (expected % 3 == 1) ? 1 : 2;
        EXPECT_TRUE(CFDictionaryContainsKey(big.get(), key));
    }
    EXPECT_EQ(cf::count(big.get()), 133);
    // Number keys match by value whatever their type.
    EXPECT_TRUE(CFDictionaryContainsKey(big.get(), cf::number(5.0).get()));
}

TEST(CFDictionary, MutableStringKeysAreCopiedWithTheCopyCallbacks) {
    auto d = cf::adopt(
        CFDictionaryCreateMutable(nullptr, 0, &kCFCopyStringDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    auto key = cf::mutableString(u"key");
    // The dictionary stores a copy, so the append below changes the caller's string and not the
    // key. Had the same object been stored, its text would no longer match the hash it was filed
    // under.
    CFDictionarySetValue(d.get(), key.get(), kCFBooleanTrue);
    CFStringAppend(key.get(), CFSTR("-changed"));
    EXPECT_TRUE(CFDictionaryContainsKey(d.get(), CFSTR("key")));
    EXPECT_FALSE(CFDictionaryContainsKey(d.get(), key.get()));
}

// Counts the calls a container makes to its element callbacks. The totals are static because the
// callbacks are plain functions without a context argument, so another test using them would add
// to the same numbers.
struct Counter {
    static inline int retains = 0;
    static inline int releases = 0;
    static const void* retain(CFAllocatorRef, const void* v) {
        ++retains;
        // The container stores the pointer returned here, so it must be handed back unchanged for
        // the search by address to find it.
        return v;
    }
    static void release(CFAllocatorRef, const void*) { ++releases; }
};

TEST(CFContainers, CallbacksOwnTheElements) {
    auto s = cf::string(u"element");
    {
        auto a = cf::mutableArray();
        CFArrayAppendValue(a.get(), s.get());
        CFArrayAppendValue(a.get(), s.get());
        // One reference belongs to `s` and one to each of the two slots, although both slots hold
        // the same object.
        EXPECT_EQ(CFGetRetainCount(s.get()), 3);
        auto copy = cf::adopt(CFArrayCreateCopy(nullptr, a.get()));
        // The copy retains its two elements itself, so it stays valid whatever happens to the
        // source.
        EXPECT_EQ(CFGetRetainCount(s.get()), 5);
        CFArrayRemoveValueAtIndex(a.get(), 0);
        EXPECT_EQ(CFGetRetainCount(s.get()), 4);
        CFArraySetValueAtIndex(a.get(), 0, CFSTR("other"));
        // Replacing an element releases the old one. What remains is the reference of `s` and the
        // two held by the copy, and those two go at the end of the block.
        EXPECT_EQ(CFGetRetainCount(s.get()), 3);
    }
    EXPECT_EQ(CFGetRetainCount(s.get()), 1);

    // Custom callbacks are called once per stored element; null callbacks
    // keep plain pointers and compare them by identity.
    CFArrayCallBacks counting = {0, Counter::retain, Counter::release, nullptr, nullptr};
    // Both variables hold 1, so finding `&b` at position 1 proves that addresses are compared and
    // not the values behind them.
    int a = 1, b = 1;
    const void* values[] = {&a, &b};
    auto custom = cf::adopt(CFArrayCreateMutable(nullptr, 0, &counting));
    CFArrayAppendValue(custom.get(), values[0]);
    CFArrayAppendValue(custom.get(), values[1]);
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(custom.get(), CFRangeMake(0, 2), &b), 1);
    // The array must be destroyed before the totals are read, since its last releases happen then.
    custom.reset();
    EXPECT_EQ(Counter::retains, 2);
    EXPECT_EQ(Counter::releases, 2);
    // Without callbacks the array doesn't keep its elements alive, so the two integers must
    // outlive it. They do, being declared earlier in the same scope.
    auto plain = cf::adopt(CFArrayCreate(nullptr, values, 2, nullptr));
    EXPECT_EQ(CFArrayGetValueAtIndex(plain.get(), 1), &b);

    auto set = cf::adopt(CFSetCreateMutable(nullptr, 0, &kCFTypeSetCallBacks));
    CFSetAddValue(set.get(), s.get());
    // An equal string is already in the set, so the new one isn't stored and the count of `s`
    // stays at 2: its own reference and the set's.
    CFSetAddValue(set.get(), cf::string(u"element").get());
    EXPECT_EQ(cf::count(set.get()), 1);
    EXPECT_EQ(CFGetRetainCount(s.get()), 2);
    // The literal is another object with the same text. Removal finds the element by equality and
    // releases the one that was stored.
    CFSetRemoveValue(set.get(), CFSTR("element"));
    EXPECT_EQ(CFGetRetainCount(s.get()), 1);
}

TEST(CFContainers, DeepEquality) {
    // Each call builds its tree from new containers, so two results can be equal by content alone.
    // The inner containers survive the return because the outer ones retain them.
    auto build = [](double leaf) {
        auto inner = cf::mutableDictionary();
        CFDictionarySetValue(inner.get(), CFSTR("n"), cf::number(leaf).get());
        auto list = cf::mutableArray();
        CFArrayAppendValue(list.get(), inner.get());
        CFArrayAppendValue(list.get(), CFSTR("tail"));
        auto outer = cf::mutableDictionary();
        CFDictionarySetValue(outer.get(), CFSTR("list"), list.get());
        return outer;
    };
    auto a = build(1.0), b = build(1.0), c = build(2.0);
    EXPECT_TRUE(CFEqual(a.get(), b.get()));
    // The trees differ in one number three levels down, so the comparison has to reach the
    // innermost dictionary.
    EXPECT_FALSE(CFEqual(a.get(), c.get()));
    // Order matters in arrays, not in dictionaries.
    auto x = cf::mutableDictionary(), y = cf::mutableDictionary();
    CFDictionarySetValue(x.get(), CFSTR("1"), CFSTR("a"));
    CFDictionarySetValue(x.get(), CFSTR("2"), CFSTR("b"));
    CFDictionarySetValue(y.get(), CFSTR("2"), CFSTR("b"));
    CFDictionarySetValue(y.get(), CFSTR("1"), CFSTR("a"));
    EXPECT_TRUE(CFEqual(x.get(), y.get()));
    const void* ab[] = {CFSTR("a"), CFSTR("b")};
    const void* ba[] = {CFSTR("b"), CFSTR("a")};
    auto l1 = cf::adopt(CFArrayCreate(nullptr, ab, 2, &kCFTypeArrayCallBacks));
    auto l2 = cf::adopt(CFArrayCreate(nullptr, ba, 2, &kCFTypeArrayCallBacks));
    EXPECT_FALSE(CFEqual(l1.get(), l2.get()));
    // Immutable copies are equal to, and independent of, their source.
    auto frozen = cf::adopt(CFDictionaryCreateCopy(nullptr, x.get()));
    EXPECT_TRUE(cf::isMutable(x.get()));
    EXPECT_FALSE(cf::isMutable(frozen.get()));
    // Kinds that have no mutable form answer false, and so does null, so a caller needn't check
    // the kind first.
    EXPECT_FALSE(cf::isMutable(cf::number(1).get()));
    EXPECT_FALSE(cf::isMutable(nullptr));
    CFDictionarySetValue(x.get(), CFSTR("3"), CFSTR("c"));
    EXPECT_EQ(cf::count(frozen.get()), 2);
    // The cast lets the call compile, but the copy is immutable and ignores the new entry.
    CFDictionarySetValue((CFMutableDictionaryRef)frozen.get(), CFSTR("4"), CFSTR("d"));
    EXPECT_EQ(cf::count(frozen.get()), 2);
}

TEST(CFContainers, SortIsStable) {
    auto a = cf::mutableArray();
    for (const char* s : {"b1", "a1", "b2", "a2", "b3"}) CFArrayAppendValue(a.get(), cf::string(s).get());
    // Orders by the first letter only, so equal letters show stability.
    CFArraySortValues(
        a.get(), CFRangeMake(0, 5),
        [](const void* x, const void* y, void*) -> CFComparisonResult {
            // Reads the first unit without checking the length, so the strings being sorted must
            // not be empty.
            char16_t p = cf::view(static_cast<CFStringRef>(x))[0], q = cf::view(static_cast<CFStringRef>(y))[0];
            return p < q ? kCFCompareLessThan : p > q ? kCFCompareGreaterThan : kCFCompareEqualTo;
        },
        nullptr);
    std::vector<std::string> order;
    for (CFTypeRef v : cf::items(a.get())) order.push_back(cf::utf8(static_cast<CFStringRef>(v)));
    // "a1" and "a2" move ahead, and within each letter the digits keep the order in which the
    // strings were added.
    EXPECT_THAT(order, testing::ElementsAre("a1", "a2", "b1", "b2", "b3"));
}

// One of the library's own kinds: an object of the same model.
class Token : public cf::Object {
public:
    static CFTypeID kind() {
        // The static local registers the kind once, on the first call, so each token carries the
        // same ID. Registering again for every object would break comparisons by type.
        static const CFTypeID id = cf::registerTypeID("Token");
        return id;
    }
    // The caller keeps ownership of the counter and must keep it alive longer than the token,
    // whose destructor writes to it.
    explicit Token(int v, int* destroyed) : cf::Object(kind()), value(v), destroyed_(destroyed) {}
    ~Token() override { ++*destroyed_; }
    bool isEqual(const cf::Object& other) const override {
        // The cast gives null for an object of another class, so comparing with a foreign kind
        // answers false instead of reading a field it doesn't have.
        auto* t = dynamic_cast<const Token*>(&other);
        return t && t->value == value;
    }
    // Built from the same field that `isEqual` compares, so equal tokens have equal hashes. A
    // field added to one must be weighed for the other.
    CFHashCode hash() const override { return static_cast<CFHashCode>(value); }
    int value;

private:
    int* destroyed_;
};

TEST(CFRuntime, OwnKindsTravelInContainers) {
    // Declared outside the block so that it outlives both tokens and can be read after they are
    // gone.
    int destroyed = 0;
    {
        auto t = cf::make<Token>(7, &destroyed);
        auto twin = cf::make<Token>(7, &destroyed);
        auto a = cf::mutableArray();
        CFArrayAppendValue(a.get(), t.cf());
        // One reference belongs to `t` and one to the array.
        EXPECT_EQ(CFGetRetainCount(t.cf()), 2);
        EXPECT_EQ(CFGetTypeID(t.cf()), Token::kind());
        // Just `t` was added, so finding `twin` shows that the search goes through `isEqual` and
        // not through the address.
        EXPECT_TRUE(CFArrayContainsValue(a.get(), CFRangeMake(0, 1), twin.cf()));
        // The cast back from the C type must return the very same object, and null for another
        // kind, in either direction.
        EXPECT_EQ(cf::as<Token*>(CFArrayGetValueAtIndex(a.get(), 0)), t.get());
        EXPECT_EQ(cf::as<Token*>(CFSTR("not a token")), nullptr);
        EXPECT_EQ(cf::as<CFStringRef>(t.cf()), nullptr);
        auto name = cf::adopt(CFCopyTypeIDDescription(Token::kind()));
        EXPECT_TRUE(cf::equal(name.get(), u"Token"));
    }
    // Both tokens are gone, including the one the array also held, so no reference was leaked by
    // the look-ups and casts.
    EXPECT_EQ(destroyed, 2);
}

TEST(CFRuntime, NullArgumentsAnswerEmpty) {
    EXPECT_EQ(CFRetain(nullptr), nullptr);
    EXPECT_EQ(CFGetTypeID(nullptr), 0u);
    EXPECT_EQ(CFHash(nullptr), 0u);
    EXPECT_EQ(CFCopyDescription(nullptr), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(nullptr, 0), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(nullptr), 0);
    // Both the number and the destination are null, so the call must return before it writes
    // anything.
    EXPECT_FALSE(CFNumberGetValue(nullptr, kCFNumberIntType, nullptr));
    EXPECT_EQ(CFDataGetLength(nullptr), 0);
    EXPECT_EQ(CFDateGetAbsoluteTime(nullptr), 0);
    EXPECT_EQ(CFErrorGetCode(nullptr), 0);
    // These two calls have no result to check; the test passes if they return normally.
    CFArrayAppendValue(nullptr, CFSTR("x"));
    CFDictionarySetValue(nullptr, CFSTR("x"), CFSTR("y"));
    EXPECT_EQ(cf::entries(nullptr).size(), 0u);
    int n = 0;
    // A null container gives an empty range, so the loop body doesn't run and callers can iterate
    // without a check.
    for (CFTypeRef v : cf::items(nullptr)) n += v != nullptr;
    EXPECT_EQ(n, 0);
    // Out-of-range positions are ignored.
    auto a = cf::mutableArray();
    EXPECT_EQ(CFArrayGetValueAtIndex(a.get(), 3), nullptr);
    CFArrayRemoveValueAtIndex(a.get(), -1);
    // The array is empty, so position 5 would leave a gap. The value is dropped, not appended at
    // the end, and the count stays 0.
    CFArrayInsertValueAtIndex(a.get(), 5, CFSTR("x"));
    EXPECT_EQ(cf::count(a.get()), 0);
}

TEST(CFDataAndDate, BasicsAndDescription) {
    const UInt8 bytes[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};
    auto d = cf::adopt(CFDataCreate(nullptr, bytes, sizeof bytes));
    auto desc = cf::adopt(CFCopyDescription(d.get()));
    // The description writes lower-case hex in groups of four bytes, so the fifth byte stands
    // apart.
    EXPECT_EQ(cf::utf8(desc.get()), "<deadbeef 01>");
    auto m = cf::adopt(CFDataCreateMutableCopy(nullptr, 0, d.get()));
    // Cuts the copy to DE AD. The comparison below then shows that the source didn't shrink with
    // it.
    CFDataSetLength(m.get(), 2);
    EXPECT_EQ(CFDataGetLength(m.get()), 2);
    EXPECT_FALSE(CFEqual(m.get(), d.get()));
    // Immutable data gives out no writable pointer, even when a cast gets it past the parameter
    // type.
    EXPECT_EQ(CFDataGetMutableBytePtr((CFMutableDataRef)d.get()), nullptr);

    auto date = cf::adopt(CFDateCreate(nullptr, 0));
    auto text = cf::adopt(CFCopyDescription(date.get()));
    // Absolute time counts seconds from the start of 2001 in UTC, so 0 is that very moment. The
    // text shows the offset +0000, whatever the local time zone.
    EXPECT_EQ(cf::utf8(text.get()), "2001-01-01 00:00:00 +0000");
    EXPECT_GT(CFAbsoluteTimeGetCurrent(), 7e8);  // after 2023
}

}  // namespace
