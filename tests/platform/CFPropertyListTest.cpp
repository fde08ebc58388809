// Property lists: the fixture files in every form, mutability options, the
// XML writer's layout and round trip, numbers under a decimal-comma locale,
// entities and DTDs that must not be fetched, and malformed input.
#include <CoreFoundation/CFRef.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <clocale>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// CDM_SOURCE_DIR must expand to a string naming the directory that holds tests/fixtures/plist.
std::string fixturePath(const std::string& name) { return std::string(CDM_SOURCE_DIR) + "/tests/fixtures/plist/" + name; }

// The length comes from the view, so zero bytes inside the input are kept, which the binary
// fixtures need. CFDataCreate copies the bytes, so the text need not outlive the call.
cf::Ref<CFDataRef> bytes(std::string_view text) {
    return cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size())));
}

// Binary mode keeps each byte as stored. A file that cannot be opened yields an empty string
// rather than an error.
std::string fileText(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Outcome of one read. A successful read fills root and format; a refused one leaves root empty
// and fills error.
struct Parsed {
    cf::Ref<CFTypeRef> root;
    CFPropertyListFormat format = 0;
    cf::Ref<CFErrorRef> error;
};

// The reader reports its error through a raw pointer that the caller must release, so it is
// adopted right after the call. The input data goes out of scope on return while the tests go on
// using root.
Parsed parse(std::string_view text, CFOptionFlags options = kCFPropertyListImmutable) {
    Parsed p;
    CFErrorRef error = nullptr;
    auto data = bytes(text);
    p.root = cf::adopt(CFPropertyListCreateWithData(nullptr, data.get(), options, &p.format, &error));
    p.error = cf::adopt(error);
    return p;
}

Parsed parseFile(const std::string& name, CFOptionFlags options = kCFPropertyListImmutable) {
    return parse(fileText(name), options);
}

// Returns an empty string when the writer refuses the tree, and drops the error. The date test
// relies on that empty string to recognise a refusal.
std::string xml(CFTypeRef root) {
    CFErrorRef error = nullptr;
    auto data = cf::adopt(CFPropertyListCreateData(nullptr, root, kCFPropertyListXMLFormat_v1_0, 0, &error));
    if (error) CFRelease(error);
    if (!data) return {};
    // CFData has no terminating zero, so the length must be passed along.
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data.get())),
                       static_cast<std::size_t>(CFDataGetLength(data.get())));
}

// The result is borrowed: it is valid only as long as the dictionary holds it, and is null for a
// missing key. The cast is unchecked, so the caller must pass a dictionary. The temporary key
// lives until the lookup has returned.
CFTypeRef value(CFTypeRef dict, const char* key) {
    return CFDictionaryGetValue(static_cast<CFDictionaryRef>(dict), cf::string(std::string_view(key)).get());
}

// Checks the stored type as well as the value, so an integer that was read as a real is reported
// even if the two compare equal.
std::int64_t integer(CFTypeRef n) {
    std::int64_t v = 0;
    EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(n)), kCFNumberSInt64Type);
    CFNumberGetValue(static_cast<CFNumberRef>(n), kCFNumberSInt64Type, &v);
    return v;
}

// Counterpart of integer(): the stored type must be a 64-bit float, so a real that lost its kind
// is reported too.
double real(CFTypeRef n) {
    double v = 0;
    EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(n)), kCFNumberFloat64Type);
    CFNumberGetValue(static_cast<CFNumberRef>(n), kCFNumberFloat64Type, &v);
    return v;
}

std::string text(CFTypeRef s) { return cf::utf8(cf::as<CFStringRef>(s)); }

// Checks the tree of all-kinds.* value by value.
void expectAllKinds(CFTypeRef root) {
    // ASSERT leaves only this function, not the test that called it; the macro also requires the
    // function to return void.
    ASSERT_EQ(CFGetTypeID(root), CFDictionaryGetTypeID());
    EXPECT_EQ(text(value(root, "String")), "Zanvo PixelJet 770 & <Tray> caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x96\xA8");
    // Counted in UTF-16 units: the printer sign at the end lies beyond U+FFFF and takes two, while
    // é and the check mark take one each.
    EXPECT_EQ(CFStringGetLength(static_cast<CFStringRef>(value(root, "String"))), 37);
    EXPECT_EQ(text(value(root, "Empty")), "");
    EXPECT_EQ(integer(value(root, "Integer")), -42);
    EXPECT_EQ(integer(value(root, "Largest")), INT64_MAX);
    EXPECT_EQ(integer(value(root, "Smallest")), INT64_MIN);
    // Compared without tolerance: the reader must produce the double nearest to the decimal text,
    // the same one the compiler picks for the literal.
    EXPECT_EQ(real(value(root, "Real")), 0.1);
    EXPECT_EQ(real(value(root, "Exponent")), -1.5e-7);
    // Pointer comparison is intended: booleans must be the shared constants, not merely equal
    // objects.
    EXPECT_EQ(value(root, "True"), kCFBooleanTrue);
    EXPECT_EQ(value(root, "False"), kCFBooleanFalse);
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 29 February 2024, a leap day, at
    // 23:59:58.
    when.tm_year = 2024 - 1900, when.tm_mon = 1, when.tm_mday = 29, when.tm_hour = 23, when.tm_min = 59, when.tm_sec = 58;
    // timegm takes the fields as UTC and counts from 1970; subtracting the constant moves the
    // origin to 2001, which CFDate uses.
    EXPECT_EQ(CFDateGetAbsoluteTime(cf::as<CFDateRef>(value(root, "Date"))),
              static_cast<double>(timegm(&when)) - kCFAbsoluteTimeIntervalSince1970);
    auto data = cf::as<CFDataRef>(value(root, "Data"));
    ASSERT_EQ(CFDataGetLength(data), 4);
    EXPECT_EQ(CFDataGetBytePtr(data)[3], 0xFF);
    auto array = cf::as<CFArrayRef>(value(root, "Array"));
    ASSERT_EQ(cf::count(array), 3);
    EXPECT_EQ(cf::count(cf::at<CFArrayRef>(array, 2)), 0);
    auto inner = cf::get<CFDictionaryRef>(cf::as<CFDictionaryRef>(value(root, "Dict")), CFSTR("Inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(cf::count(inner), 0);
    // The file's key order is the dictionary's order.
    std::vector<std::string> keys;
    for (auto [k, v] : cf::entries(static_cast<CFDictionaryRef>(root))) keys.push_back(text(k));
    // ElementsAre compares order and number, so an extra, missing or moved key fails.
    EXPECT_THAT(keys, testing::ElementsAre("String", "Empty", "Integer", "Largest", "Smallest", "Real", "Exponent",
                                           "True", "False", "Date", "Data", "Array", "Dict"));
}

// One row of the fixture table. Without a check function only the success of the read and the
// reported format are tested.
struct FixtureCase {
    const char* file;
    CFPropertyListFormat format;  // 0: the read must fail
    std::function<void(CFTypeRef)> check;
};

TEST(PropertyList, FixtureTable) {
    const FixtureCase cases[] = {
        {"all-kinds.xml", kCFPropertyListXMLFormat_v1_0, expectAllKinds},
        {"all-kinds.bplist", kCFPropertyListBinaryFormat_v1_0, expectAllKinds},
        {"text-kinds.xml", kCFPropertyListXMLFormat_v1_0, nullptr},
        {"text-kinds.bplist", kCFPropertyListBinaryFormat_v1_0, nullptr},
        {"text-kinds.plist", kCFPropertyListOpenStepFormat, nullptr},
        {"Localizable.strings", kCFPropertyListOpenStepFormat,
         [](CFTypeRef root) {
             EXPECT_EQ(text(value(root, "PaperSize")), "Papierformat");
             EXPECT_EQ(text(value(root, "Quality")), "Qualit\xC3\xA4t");
             EXPECT_EQ(text(value(root, "Escapes")), "Tab\there \"quoted\" \\ back\nnew");
             EXPECT_EQ(text(value(root, "Unicode")), "\xC3\xA9t\xC3\xA9");
             EXPECT_EQ(CFStringGetLength(static_cast<CFStringRef>(value(root, "Emoji"))), 2);
             EXPECT_EQ(text(value(root, "KeyOnly")), "KeyOnly");
             // These are the six keys read above, so an entry too many or one lost fails here.
             EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(root)), 6);
         }},
        {"nested.xml", kCFPropertyListXMLFormat_v1_0,
         [](CFTypeRef root) {
             // Each round finds the array under the next key and steps into the dictionary that is
             // its first element. At Level3 the first element is a string instead, so the walk
             // ends there.
             auto level = cf::at<CFDictionaryRef>(static_cast<CFArrayRef>(root), 0);
             for (const char* key : {"Level1", "Level2", "Level3"}) {
                 auto list = cf::get<CFArrayRef>(level, cf::string(std::string_view(key)).get());
                 ASSERT_TRUE(list) << key;
                 if (std::strcmp(key, "Level3") == 0) {
                     EXPECT_EQ(text(CFArrayGetValueAtIndex(list, 0)), "deep");
                 } else {
                     level = cf::at<CFDictionaryRef>(list, 0);
                 }
             }
             auto second = cf::at<CFArrayRef>(static_cast<CFArrayRef>(root), 1);
             EXPECT_EQ(integer(CFArrayGetValueAtIndex(cf::at<CFArrayRef>(second, 0), 0)), 3);
         }},
        {"empty-dict.xml", kCFPropertyListXMLFormat_v1_0,
         [](CFTypeRef root) {
             ASSERT_EQ(CFGetTypeID(root), CFDictionaryGetTypeID());
             EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(root)), 0);
         }},
        {"array-root.xml", kCFPropertyListXMLFormat_v1_0,
         [](CFTypeRef root) {
             ASSERT_EQ(CFGetTypeID(root), CFArrayGetTypeID());
             EXPECT_EQ(text(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(root), 0)), "first");
             EXPECT_EQ(real(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(root), 1)), 2.5);
         }},
        {"parse-error.xml", 0, nullptr},
        {"truncated.xml", 0, nullptr},
        {"truncated.bplist", 0, nullptr},
        {"external-entity.xml", 0, nullptr},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        Parsed p = parseFile(c.file);
        // A refused file must leave no root and give an error in the Cocoa domain with the
        // corrupt-read code. The ASSERT on the error protects the two lines that use it.
        if (!c.format) {
            EXPECT_FALSE(p.root);
            ASSERT_TRUE(p.error);
            EXPECT_TRUE(cf::equal(CFErrorGetDomain(p.error.get()), kCFErrorDomainCocoa));
            EXPECT_EQ(CFErrorGetCode(p.error.get()), kCFPropertyListReadCorruptError);
            continue;
        }
        ASSERT_TRUE(p.root);
        EXPECT_FALSE(p.error);
        EXPECT_EQ(p.format, c.format);
        if (c.check) c.check(p.root.get());
    }
}

TEST(PropertyList, TheSameTreeInEveryForm) {
    Parsed xmlForm = parseFile("all-kinds.xml"), binaryForm = parseFile("all-kinds.bplist");
    EXPECT_TRUE(CFEqual(xmlForm.root.get(), binaryForm.root.get()));
    Parsed t1 = parseFile("text-kinds.xml"), t2 = parseFile("text-kinds.bplist"), t3 = parseFile("text-kinds.plist");
    // Both failed reads and equal trees would leave nothing to tell apart below, so the roots must
    // exist first. This second set of files exists because the OpenStep form knows only strings,
    // data, arrays and dictionaries, not the numbers, dates and booleans of all-kinds.
    ASSERT_TRUE(t1.root && t2.root && t3.root);
    EXPECT_TRUE(CFEqual(t1.root.get(), t2.root.get()));
    EXPECT_TRUE(CFEqual(t1.root.get(), t3.root.get()));
}

TEST(PropertyList, StringsTablesInEveryTextEncoding) {
    const std::u16string table = u"/* c */ \"Tray\" = \"Fach \u00FC\";";
    // Turns each UTF-16 unit into two bytes in the chosen order, with an optional byte order mark
    // in front. For example ü, U+00FC, becomes 00 FC in big-endian and FC 00 in little-endian
    // form.
    auto encoded = [&](bool big, bool mark) {
        std::string out;
        if (mark) out += big ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : table) {
            char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    // UTF-16 in both orders with and without a mark, then UTF-8 with a mark, then one byte per
    // character. Without a mark the order has to be found from the content, where each unit has a
    // zero high byte. The last input cannot be UTF-8, as 0xFC never occurs there, so the byte must
    // be read as ü in a single-byte encoding.
    for (const std::string& input : {encoded(false, true), encoded(true, true), encoded(false, false),
                                     encoded(true, false), std::string("\xEF\xBB\xBF\"Tray\" = \"Fach \xC3\xBC\";"),
                                     std::string("\"Tray\" = \"Fach \xFC\";")}) {
        Parsed p = parse(input);
        ASSERT_TRUE(p.root) << input.size();
        EXPECT_EQ(text(value(p.root.get(), "Tray")), "Fach \xC3\xBC");
    }
}

TEST(PropertyList, EntitiesAreNeitherFetchedNorExpanded) {
    Parsed p = parseFile("external-entity.xml");
    EXPECT_FALSE(p.root);
    // Refusing the file is not enough: the message must not carry the marker text either.
    auto description = cf::adopt(CFErrorCopyDescription(p.error.get()));
    EXPECT_THAT(cf::utf8(description.get()), testing::Not(testing::HasSubstr("SECRET")));

    // A listener stands for a remote server: neither the external DTD nor a
    // parameter entity may reach it, and a document that only names a DTD
    // still reads.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one and getsockname below reads it back for the
    // URL. A fixed port could clash with another process.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // No accept is needed: the system completes connections to a listening socket by itself, and a
    // waiting one makes the socket readable for the poll below.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    Parsed named = parse("<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"" + url +
                         "/plist.dtd\">\n<plist version=\"1.0\"><string>ok</string></plist>");
    EXPECT_EQ(text(named.root.get()), "ok");
    // Tries two routes at once: %remote; is used inside the DTD and &e; in the content, each with
    // its own path on the listener.
    Parsed parameter = parse("<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY % remote SYSTEM \"" + url +
                             "/p\"> %remote; <!ENTITY e SYSTEM \"" + url +
                             "/e\">]>\n<plist version=\"1.0\"><string>&e;</string></plist>");
    EXPECT_FALSE(parameter.root);
    // Polled after both documents were parsed, so it covers both. A result of 0 means that no
    // connection came in within 200 milliseconds; 1 would be a waiting connection and -1 an error,
    // and both fail.
    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 200), 0) << "the reader connected to " << url;
    close(listener);

    // Internal entities are not expanded either; the predefined ones and
    // character references are plain text.
    EXPECT_FALSE(parse("<!DOCTYPE plist [<!ENTITY lol \"lol\">]><plist><string>&lol;</string></plist>").root);
    // &#x41; is hexadecimal for A and &#66; decimal for B. The temporary result lives until the
    // end of the statement, so its root is still valid while text() reads it.
    EXPECT_EQ(text(parse("<plist><string>&lt;&amp;&#x41;&#66;</string></plist>").root.get()), "<&AB");
}

// Whether a container accepts a change (mutable) or refuses it.
bool containerIsMutable(CFTypeRef c) {
    // Tries a real change and looks at the effect, counting on a refused call to return quietly. A
    // successful change is undone, so the tree stays as it was for later checks.
    if (CFGetTypeID(c) == CFArrayGetTypeID()) {
        CFIndex before = CFArrayGetCount(static_cast<CFArrayRef>(c));
        CFArrayAppendValue((CFMutableArrayRef)c, CFSTR("x"));
        bool grew = CFArrayGetCount(static_cast<CFArrayRef>(c)) > before;
        // The appended value sits at the old count, so that index removes exactly what was added.
        if (grew) CFArrayRemoveValueAtIndex((CFMutableArrayRef)c, before);
        return grew;
    }
    // Whatever is not an array is taken to be a dictionary. It must not already contain the key
    // "probe", as that entry would be mistaken for a successful insertion.
    CFDictionarySetValue((CFMutableDictionaryRef)c, CFSTR("probe"), CFSTR("x"));
    bool grew = CFDictionaryContainsKey(static_cast<CFDictionaryRef>(c), CFSTR("probe"));
    if (grew) CFDictionaryRemoveValue((CFMutableDictionaryRef)c, CFSTR("probe"));
    return grew;
}

// Same method as for containers: append one unit, compare lengths, and cut off the unit at the old
// end if it arrived.
bool stringIsMutable(CFTypeRef s) {
    CFIndex before = CFStringGetLength(static_cast<CFStringRef>(s));
    CFStringAppend((CFMutableStringRef)s, CFSTR("x"));
    bool grew = CFStringGetLength(static_cast<CFStringRef>(s)) > before;
    if (grew) CFStringDelete((CFMutableStringRef)s, CFRangeMake(before, 1));
    return grew;
}

TEST(PropertyList, MutabilityOptionsInEveryForm) {
    for (const char* file : {"text-kinds.xml", "text-kinds.bplist", "text-kinds.plist"}) {
        for (CFOptionFlags option : {kCFPropertyListImmutable, kCFPropertyListMutableContainers,
                                     kCFPropertyListMutableContainersAndLeaves}) {
            SCOPED_TRACE(std::string(file) + " option " + std::to_string(option));
            Parsed p = parseFile(file, option);
            ASSERT_TRUE(p.root);
            CFTypeRef sizes = value(p.root.get(), "Sizes");
            // An array inside an array inside the root: the option has to reach each depth, not
            // just the top.
            CFTypeRef nested = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(sizes), 2);
            const bool containers = option != kCFPropertyListImmutable;
            // The flag is compared first, then the behaviour with an actual change, so the two
            // cannot drift apart. Containers are mutable under both mutable options, strings and
            // data only when leaves are included.
            EXPECT_EQ(cf::isMutable(p.root.get()), containers);
            EXPECT_EQ(cf::isMutable(value(p.root.get(), "Name")), option == kCFPropertyListMutableContainersAndLeaves);
            EXPECT_EQ(containerIsMutable(p.root.get()), containers);
            EXPECT_EQ(containerIsMutable(sizes), containers);
            EXPECT_EQ(containerIsMutable(nested), containers);
            EXPECT_EQ(stringIsMutable(value(p.root.get(), "Name")), option == kCFPropertyListMutableContainersAndLeaves);
            // A null pointer is how immutable data refuses access to its bytes.
            EXPECT_EQ(CFDataGetMutableBytePtr((CFMutableDataRef)value(p.root.get(), "Bytes")) != nullptr,
                      option == kCFPropertyListMutableContainersAndLeaves);
        }
    }
}

TEST(PropertyList, WriterUsesThePlatformLayout) {
    auto root = cf::mutableDictionary();
    // Zeta is inserted before Alpha and expected first in the output, so the writer keeps
    // insertion order and does not sort the keys.
    CFDictionarySetValue(root.get(), CFSTR("Zeta"), CFSTR("a < b & c"));
    auto list = cf::mutableArray();
    CFArrayAppendValue(list.get(), cf::number(std::int64_t{-7}).get());
    CFArrayAppendValue(list.get(), cf::number(0.1).get());
    // Written as <real>1</real>: the tag alone keeps it a real, as the text has no decimal point.
    CFArrayAppendValue(list.get(), cf::number(1.0).get());
    CFArrayAppendValue(list.get(), kCFBooleanTrue);
    CFArrayAppendValue(list.get(), kCFBooleanFalse);
    // The form has no fractions of a second, so 0.75 seconds after the start of 2001 is written as
    // that start.
    auto date = cf::adopt(CFDateCreate(nullptr, 0.75));
    CFArrayAppendValue(list.get(), date.get());
    // Base64 of these four bytes is AAEC/w==, expected on a line of its own at the depth of the
    // data tag.
    const UInt8 raw[] = {0, 1, 2, 0xFF};
    auto data = cf::adopt(CFDataCreate(nullptr, raw, sizeof raw));
    CFArrayAppendValue(list.get(), data.get());
    CFDictionarySetValue(root.get(), CFSTR("Alpha"), list.get());
    CFDictionarySetValue(root.get(), CFSTR("Empty"), cf::mutableDictionary().get());
    CFDictionarySetValue(root.get(), CFSTR("None"), cf::mutableArray().get());
    // Compared as one whole text, so a change in indentation, line ends or the short form of empty
    // containers fails as well.
    EXPECT_EQ(xml(root.get()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>Zeta</key>\n"
              "\t<string>a &lt; b &amp; c</string>\n"
              "\t<key>Alpha</key>\n"
              "\t<array>\n"
              "\t\t<integer>-7</integer>\n"
              "\t\t<real>0.1</real>\n"
              "\t\t<real>1</real>\n"
              "\t\t<true/>\n"
              "\t\t<false/>\n"
              "\t\t<date>2001-01-01T00:00:00Z</date>\n"
              "\t\t<data>\n"
              "\t\tAAEC/w==\n"
              "\t\t</data>\n"
              "\t</array>\n"
              "\t<key>Empty</key>\n"
              "\t<dict/>\n"
              "\t<key>None</key>\n"
              "\t<array/>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyList, WrittenXMLReadsBackEqual) {
    for (const char* file : {"all-kinds.xml", "text-kinds.plist", "Localizable.strings", "nested.xml"}) {
        SCOPED_TRACE(file);
        Parsed original = parseFile(file);
        ASSERT_TRUE(original.root);
        // The files in OpenStep form are written as XML here, so this also covers the change from
        // one form to the other.
        Parsed again = parse(xml(original.root.get()));
        ASSERT_TRUE(again.root);
        EXPECT_TRUE(CFEqual(original.root.get(), again.root.get()));
    }
    // Reals keep every bit; dates before 1970 and carriage returns survive.
    auto list = cf::mutableArray();
    // 0.1 + 0.2 is 0.30000000000000004 and needs 17 significant digits, while 5e-324 is the
    // smallest positive double. A writer with fewer digits or no subnormal numbers would return a
    // different value.
    for (double d : {0.1 + 0.2, 1e308, 5e-324, -0.0, 123456789.123456789, 1.0 / 3})
        CFArrayAppendValue(list.get(), cf::number(d).get());
    // A whole number of seconds, because a fraction would be dropped in writing and the trees
    // would then differ.
    auto old = cf::adopt(CFDateCreate(nullptr, -1e9));
    CFArrayAppendValue(list.get(), old.get());
    // XML line-end handling turns a raw CR LF into LF, so the carriage return survives only if it
    // is written as a character reference.
    CFArrayAppendValue(list.get(), CFSTR("line\r\nbreak\ttab"));
    CFArrayAppendValue(list.get(), cf::string(u"pair \U0001F600 kept").get());
    Parsed back = parse(xml(list.get()));
    ASSERT_TRUE(back.root);
    EXPECT_TRUE(CFEqual(list.get(), back.root.get()));
}

TEST(PropertyList, WriterRefusesWhatIsNoPropertyList) {
    auto set = cf::adopt(CFSetCreate(nullptr, nullptr, 0, &kCFTypeSetCallBacks));
    auto numberKey = cf::mutableDictionary();
    CFDictionarySetValue(numberKey.get(), cf::number(1).get(), CFSTR("x"));
    // U+0007 is not allowed in XML 1.0, not even as a character reference, so there is no way to
    // write it.
    auto control = cf::string(u"bell\u0007");
    // Lone surrogates have no UTF-8 form: written, they would read back as another string.
    const char16_t lowAlone[] = {u'a', 0xDFDF, u'b'};
    const char16_t highAtEnd[] = {u'a', 0xD83D};
    auto lowSurrogate = cf::string(std::u16string_view(lowAlone, 3));
    auto highSurrogate = cf::string(std::u16string_view(highAtEnd, 2));
    for (CFTypeRef bad : {static_cast<CFTypeRef>(set.get()), static_cast<CFTypeRef>(kCFNull),
                          static_cast<CFTypeRef>(numberKey.get()), static_cast<CFTypeRef>(control.get()),
                          static_cast<CFTypeRef>(lowSurrogate.get()), static_cast<CFTypeRef>(highSurrogate.get())}) {
        // Reset in each round, so an error found afterwards comes from this call.
        CFErrorRef error = nullptr;
        EXPECT_EQ(CFPropertyListCreateData(nullptr, bad, kCFPropertyListXMLFormat_v1_0, 0, &error), nullptr);
        ASSERT_TRUE(error);
        CFRelease(error);
    }
    EXPECT_FALSE(CFPropertyListIsValid(numberKey.get(), kCFPropertyListXMLFormat_v1_0));
    // Validity depends on the form asked for: a string suits OpenStep, but a number has no place
    // there.
    EXPECT_TRUE(CFPropertyListIsValid(CFSTR("s"), kCFPropertyListOpenStepFormat));
    EXPECT_FALSE(CFPropertyListIsValid(cf::number(1).get(), kCFPropertyListOpenStepFormat));
}

TEST(PropertyList, NumbersIgnoreADecimalCommaLocale) {
    // Copied into a string because the returned pointer may be overwritten by the next setlocale
    // call, and the name is needed to restore the locale.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Reading, writing and the string conversion all run while the comma is the decimal point; a
    // conversion that obeys the locale would stop at the point in 2.5.
    Parsed p = parse("<plist><array><real>2.5</real><real>-1.25e3</real><integer>12</integer></array></plist>");
    std::string written = p.root ? xml(p.root.get()) : std::string();
    double viaString = CFStringGetDoubleValue(CFSTR("0.75"));
    // The locale belongs to the whole process, so it is restored before the results are checked: a
    // failing ASSERT below must not leave it set for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(p.root);
    EXPECT_EQ(real(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(p.root.get()), 0)), 2.5);
    EXPECT_EQ(real(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(p.root.get()), 1)), -1250.0);
    EXPECT_THAT(written, testing::HasSubstr("<real>2.5</real>"));
    EXPECT_THAT(written, testing::HasSubstr("<real>-1250</real>"));
    EXPECT_EQ(viaString, 0.75);
}

// A binary property list from raw objects (references and offsets one byte).
std::string binary(const std::vector<std::string>& objects, std::uint8_t top = 0, std::uint8_t refSize = 1,
                   std::uint64_t count = 0) {
    // The header is 8 bytes long, so the first object has offset 8.
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& o : objects) {
        offsets.push_back(out.size());
        out += o;
    }
    std::size_t table = out.size();
    // Offsets are cut to one byte, so each object must start before byte 256 of the file.
    for (std::size_t o : offsets) out.push_back(static_cast<char>(o));
    std::string trailer(32, '\0');
    // Trailer layout: byte 6 is the offset size, byte 7 the reference size, bytes 8 to 15 the
    // object count, 16 to 23 the top object and 24 to 31 the start of the offset table. The
    // numbers are big-endian, so byte 23 alone holds a small top index.
    trailer[6] = 1;
    trailer[7] = static_cast<char>(refSize);
    // Zero means the true number of objects; another value lets a test claim a wrong one.
    std::uint64_t n = count ? count : objects.size();
    for (int i = 0; i < 8; ++i) trailer[8 + i] = static_cast<char>(n >> (56 - 8 * i));
    trailer[23] = static_cast<char>(top);
    for (int i = 0; i < 8; ++i) trailer[24 + i] = static_cast<char>(static_cast<std::uint64_t>(table) >> (56 - 8 * i));
    return out + trailer;
}

// Integers above the signed range (unsigned 64-bit masks) keep their exact
// bits: a read into SInt64 gives them and reports the loss, the writer gives
// the value back as read, and the value stays distinct from the negative
// number with the same bits.
TEST(PropertyList, UnsignedIntegersAboveTheSignedRangeKeepTheirBits) {
    // bits is the pattern an SInt64 read must deliver, and exactAsSInt64 tells whether that read
    // may report success.
    struct Case {
        const char* text;
        std::uint64_t bits;
        bool exactAsSInt64;
        const char* written;
        double asDouble;
    };
    const Case cases[] = {
        {"9223372036854775807", 0x7FFFFFFFFFFFFFFFu, true, "9223372036854775807", 9223372036854775807.0},
        {"9223372036854775808", 0x8000000000000000u, false, "9223372036854775808", 9223372036854775808.0},
        {"18446744073709551615", 0xFFFFFFFFFFFFFFFFu, false, "18446744073709551615", 18446744073709551615.0},
        {"0xFFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFu, false, "18446744073709551615", 18446744073709551615.0},
        {"-9223372036854775808", 0x8000000000000000u, true, "-9223372036854775808", -9223372036854775808.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p = parse(std::string("<plist><integer>") + c.text + "</integer></plist>");
        ASSERT_TRUE(p.root);
        auto n = static_cast<CFNumberRef>(p.root.get());
        EXPECT_EQ(CFNumberGetType(n), kCFNumberSInt64Type);
        std::int64_t bits = 0;
        // For 2^63 the read returns false but still stores the pattern 0x8000000000000000. The
        // value -2^63 gives the same pattern with true, so only the result tells them apart.
        EXPECT_EQ(CFNumberGetValue(n, kCFNumberSInt64Type, &bits), c.exactAsSInt64);
        EXPECT_EQ(static_cast<std::uint64_t>(bits), c.bits);
        double d = 0;
        // The result is not checked, because large values such as 2^63-1 are rounded on the way to
        // a double; the expected literal is rounded the same way.
        CFNumberGetValue(n, kCFNumberFloat64Type, &d);
        EXPECT_EQ(d, c.asDouble);
        std::int32_t narrow = 0;
        EXPECT_EQ(CFNumberGetValue(n, kCFNumberSInt32Type, &narrow), false);

        // The value is kept but not its spelling: the hexadecimal input comes back in decimal.
        const std::string written = xml(n);
        EXPECT_THAT(written, testing::HasSubstr(std::string("<integer>") + c.written + "</integer>"));
        Parsed back = parse(written);
        ASSERT_TRUE(back.root);
        EXPECT_TRUE(CFEqual(back.root.get(), n));
        auto copy = cf::adopt(CFPropertyListCreateDeepCopy(nullptr, n, kCFPropertyListImmutable));
        EXPECT_TRUE(CFEqual(copy.get(), n));
        EXPECT_EQ(xml(copy.get()), written);
    }

    // 2^63 is neither -2^63 (same bits) nor below it, and equals itself as a real.
    auto above = parse("<plist><integer>9223372036854775808</integer></plist>").root;
    auto negative = parse("<plist><integer>-9223372036854775808</integer></plist>").root;
    // This local hides the helper function real() for the rest of the test.
    auto real = parse("<plist><real>9223372036854775808</real></plist>").root;
    auto top = parse("<plist><integer>18446744073709551615</integer></plist>").root;
    ASSERT_TRUE(above && negative && real && top);
    auto number = [](const cf::Ref<CFTypeRef>& r) { return static_cast<CFNumberRef>(r.get()); };
    EXPECT_FALSE(CFEqual(above.get(), negative.get()));
    EXPECT_EQ(CFNumberCompare(number(above), number(negative), nullptr), kCFCompareGreaterThan);
    EXPECT_EQ(CFNumberCompare(number(negative), number(above), nullptr), kCFCompareLessThan);
    EXPECT_EQ(CFNumberCompare(number(above), number(top), nullptr), kCFCompareLessThan);
    // The two differ by 1, and both become 2^63 as doubles, so a comparison through floating point
    // would wrongly call them equal.
    EXPECT_EQ(CFNumberCompare(number(above), cf::number(std::int64_t{INT64_MAX}).get(), nullptr), kCFCompareGreaterThan);
    EXPECT_TRUE(CFEqual(above.get(), real.get()));
    // An integer and a real that compare equal must also share a hash, or a lookup in a hashed
    // container could miss one by the other.
    EXPECT_EQ(CFHash(above.get()), CFHash(real.get()));
    auto description = cf::adopt(CFCopyDescription(top.get()));
    EXPECT_EQ(cf::utf8(description.get()), "18446744073709551615");

    // The binary form holds them as 16-byte integers.
    Parsed binaryTop = parse(binary({std::string(1, '\x14') + std::string(8, '\0') + std::string(8, '\xFF')}));
    // Marker 0x14 announces an integer of 2^4 = 16 bytes. Eight zero bytes followed by eight 0xFF
    // bytes give 2^64-1.
    ASSERT_TRUE(binaryTop.root);
    EXPECT_TRUE(CFEqual(binaryTop.root.get(), top.get()));
    // With all sixteen bytes 0xFF the number is -1 in two's complement. It fits SInt64, so this
    // read must report success.
    Parsed binaryNegative = parse(binary({"\x14" + std::string(16, '\xFF')}));
    ASSERT_TRUE(binaryNegative.root);
    std::int64_t minusOne = 0;
    EXPECT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(binaryNegative.root.get()), kCFNumberSInt64Type, &minusOne));
    EXPECT_EQ(minusOne, -1);
}

TEST(PropertyList, MalformedInputFailsCleanly) {
    const std::string array1(1, '\xA1');
    std::string explosive;
    std::vector<std::string> layers;
    // Object i is an array that refers twice to object i + 1. Forty such layers take only 120
    // bytes but describe 2^40 paths to the last object, so a reader that expands each reference
    // would run out of time or memory.
    for (int i = 0; i < 40; ++i) layers.push_back(std::string("\xA2") + char(i + 1) + char(i + 1));
    layers.push_back("\x09");
    struct Case {
        const char* what;
        std::string input;
    };
    // Binary rows with zero bytes inside a literal pass a length, as a plain C string would end at
    // the first zero. The overlong count is an ASCII string claiming 2^63-1 characters, where
    // adding the offset would overflow a signed 64-bit number. The non-string key is the integer
    // 1, used as both key and value. The later arguments of binary() spoil the top index, the
    // object count or the reference size.
    const Case cases[] = {
        {"empty", ""},
        {"binary header only", "bplist00"},
        {"unknown binary version", binary({"\x09"}).replace(6, 2, "99")},
        {"self-referencing array", binary({array1 + '\0'})},
        {"reference past the objects", binary({array1 + '\x05'})},
        {"count beyond the file", binary({"\x5F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
        {"dictionary key that is not a string", binary({std::string("\xD1\x01\x01", 3), "\x10\x01"})},
        {"top object past the count", binary({"\x09"}, 3)},
        {"object count too large for the table", binary({"\x09"}, 0, 1, 1000)},
        {"zero reference size", binary({"\x09"}, 0, 0)},
        {"shared containers that would explode", binary(layers)},
        {"xml without a value", "<plist version=\"1.0\"></plist>"},
        {"xml unknown element", "<plist><thing/></plist>"},
        {"xml bad integer", "<plist><integer>12abc</integer></plist>"},
        {"xml integer 2^64", "<plist><integer>18446744073709551616</integer></plist>"},
        {"xml hex integer beyond 64 bits", "<plist><integer>0x10000000000000000</integer></plist>"},
        {"xml integer below the signed range", "<plist><integer>-9223372036854775809</integer></plist>"},
        {"binary integer beyond 64 bits", binary({std::string("\x14\0\0\0\0\0\0\0\x01", 9) + std::string(8, '\xFF')})},
        {"xml bad real", "<plist><real>1,5</real></plist>"},
        {"xml bad date", "<plist><date>2024-13-01T00:00:00Z</date></plist>"},
        {"xml bad base64", "<plist><data>@@@@</data></plist>"},
        {"xml text between values", "<plist><array>stray<true/></array></plist>"},
        {"xml two roots in plist", "<plist><true/><false/></plist>"},
        {"text unterminated string", "{ a = \"open; }"},
        {"text missing semicolon", "{ a = b }"},
        {"text odd hex digits", "<abc>"},
        {"text unterminated comment", "{ a = b; /* }"},
        {"text trailing garbage", "( a ) )"},
        {"text key without value in braces", "{ a; }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed p = parse(c.input);
        EXPECT_FALSE(p.root);
        ASSERT_TRUE(p.error);
        EXPECT_EQ(CFErrorGetCode(p.error.get()), kCFPropertyListReadCorruptError);
    }
    // The same shapes, well formed, do read.
    EXPECT_EQ(parse(binary({"\x09"})).root.get(), kCFBooleanTrue);
    // 0xD1 is a dictionary with one pair, followed by the references to key 1 and value 2; 0x51
    // starts an ASCII string of one character.
    Parsed dict = parse(binary({std::string("\xD1\x01\x02", 3), "\x51k", "\x51v"}));
    ASSERT_TRUE(dict.root);
    EXPECT_EQ(text(value(dict.root.get(), "k")), "v");
}

// A binary date: marker 0x33 and a big-endian double.
std::string binaryDate(double at) {
    std::uint64_t bits;
    // Copies the bit pattern of the double, which the shifts then emit with the highest byte
    // first.
    std::memcpy(&bits, &at, sizeof bits);
    std::string object = "\x33";
    for (int i = 0; i < 8; ++i) object.push_back(static_cast<char>(bits >> (56 - 8 * i)));
    return binary({object});
}

// Every date a reader accepts is either written so that it reads back the
// same, or refused by the writer: a written date the next load cannot read
// would cost the whole file.
TEST(PropertyList, DatesReadBackAsWrittenOrAreRefused) {
    // 1970 in the platform's time (seconds from 2001), and the first and
    // past the last second the XML form carries.
    const double unixEpoch = -978307200.0;
    // 719528 days of 86400 seconds lie between the start of year 0 and 1970.
    const double yearZero = unixEpoch - 62167219200.0;
    const double yearTenThousand = unixEpoch + 253402300800.0;
    struct Case {
        double at;
        const char* written;  // none: refused
    };
    // The rows sit on both sides of each limit. A quarter of a second before year 10000 must round
    // down, since rounding up would give a five-digit year. The value 1e300 does not fit a 64-bit
    // integer, so it has to be refused before any conversion to one.
    const Case cases[] = {
        {yearZero, "0000-01-01T00:00:00Z"},
        {yearTenThousand - 1, "9999-12-31T23:59:59Z"},
        {yearTenThousand - 0.25, "9999-12-31T23:59:59Z"},
        {-1e9, "1969-04-24T22:13:20Z"},
        {yearZero - 1, nullptr},
        {yearTenThousand, nullptr},
        {4.7e13, nullptr},
        {-4.7e13, nullptr},
        {1e300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The binary form is used because it stores the double as it is, so it can carry dates the
        // XML form cannot.
        Parsed read = parse(binaryDate(c.at));
        ASSERT_TRUE(read.root);
        EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(read.root.get())), c.at);
        const std::string written = xml(read.root.get());
        if (!c.written) {
            EXPECT_EQ(written, "");
            continue;
        }
        EXPECT_THAT(written, ::testing::HasSubstr(std::string("<date>") + c.written + "</date>"));
        Parsed back = parse(written);
        ASSERT_TRUE(back.root);
        // The fraction is lost in writing and always downwards, also for dates before 2001.
        EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(back.root.get())), std::floor(c.at));
    }
    // No point in time: a read failure, not some other date.
    for (double at : {std::nan(""), double{INFINITY}, -double{INFINITY}}) {
        SCOPED_TRACE(at);
        Parsed read = parse(binaryDate(at));
        EXPECT_FALSE(read.root);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(CFErrorGetCode(read.error.get()), kCFPropertyListReadCorruptError);
    }
    // The XML reader takes four-digit years only, so the writer may write no other.
    EXPECT_FALSE(parse("<plist><date>10000-01-01T00:00:00Z</date></plist>").root);
}

TEST(PropertyList, DeepNestingIsRefusedNotOverflowed) {
    // The arrays are never closed, so the input would be refused in any case. What counts is that
    // the reader returns instead of running out of stack.
    const int depth = 100000;
    std::string xmlText = "<plist>", openStep;
    for (int i = 0; i < depth; ++i) xmlText += "<array>", openStep += "(";
    EXPECT_FALSE(parse(xmlText).root);
    EXPECT_FALSE(parse(openStep).root);
    // A few hundred levels below the bound still read.
    std::string fine;
    // One hundred levels, closed again below; the innermost pair is an empty array.
    for (int i = 0; i < 100; ++i) fine += "(";
    for (int i = 0; i < 100; ++i) fine += ")";
    EXPECT_TRUE(parse(fine).root);
}

TEST(PropertyList, EveryPrefixAndByteFlipIsSafe) {
    for (const char* file : {"all-kinds.bplist", "all-kinds.xml", "text-kinds.plist", "Localizable.strings"}) {
        SCOPED_TRACE(file);
        const std::string original = fileText(file);
        // An empty text would let both loops below run zero times and the test pass without trying
        // anything.
        ASSERT_FALSE(original.empty());
        // The results are ignored, as some damaged inputs may still be valid; the test fails only
        // if a call crashes or does not return.
        for (std::size_t n = 0; n < original.size(); ++n) parse(original.substr(0, n));
        for (std::size_t i = 0; i < original.size(); ++i) {
            // Flips the lowest bit, the highest bit and all bits of the byte in turn, so each file
            // is parsed three times per byte.
            for (char flip : {'\x01', '\x80', '\xFF'}) {
                std::string changed = original;
                changed[i] = static_cast<char>(changed[i] ^ flip);
                parse(changed, kCFPropertyListMutableContainersAndLeaves);
            }
        }
    }
    SUCCEED();
}

TEST(PropertyList, DeepCopyHonoursTheOption) {
    Parsed p = parseFile("all-kinds.xml");
    ASSERT_TRUE(p.root);
    auto copy = cf::adopt(CFPropertyListCreateDeepCopy(nullptr, p.root.get(), kCFPropertyListMutableContainersAndLeaves));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(CFEqual(copy.get(), p.root.get()));
    // The trees are equal, but the copy must hold a container of its own; a shared array would
    // pass changes on to the original.
    EXPECT_NE(value(copy.get(), "Array"), value(p.root.get(), "Array"));
    EXPECT_TRUE(containerIsMutable(value(copy.get(), "Array")));
    EXPECT_TRUE(stringIsMutable(value(copy.get(), "String")));
    // The original was read as immutable and must stay so, whatever option its copy was given.
    EXPECT_FALSE(containerIsMutable(value(p.root.get(), "Array")));
    // A number keeps its own type in a copy.
    float f = 1.5f;
    auto small = cf::adopt(CFNumberCreate(nullptr, kCFNumberFloatType, &f));
    auto smallCopy = cf::adopt(CFPropertyListCreateDeepCopy(nullptr, small.get(), kCFPropertyListImmutable));
    EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(smallCopy.get())), kCFNumberFloat32Type);
    // The null object is not a property list value, so there is nothing to copy and the result is
    // null.
    EXPECT_EQ(CFPropertyListCreateDeepCopy(nullptr, kCFNull, kCFPropertyListImmutable), nullptr);
}

}  // namespace
