// RecordText.cpp - fuzz target: the decoder of libcups' record fields and
// the leading-integer reader on arbitrary bytes.
//
// Input: one byte choosing the field's cut length (never cut, the text
// length, the group title length), one choosing the blanks of the integer
// reader, then the field's bytes.
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t cutLengths[] = {kCKAVULCPPDRecordFieldNotCut, kCKAVULCPPDRecordTextCutLength,
                                      kCKAVULCPPDRecordGroupTitleCutLength};
    const std::size_t cutLength = cutLengths[data[0] % 3];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    // Every byte sequence decodes; valid UTF-8 decodes as itself; a result
    // is never longer than the field in characters.
    auto decoded = CKAVULCPPDStringFromRecordText(bytes, cutLength);
    if (!decoded) std::abort();
    if (auto utf8 = cf::string(bytes); utf8 && !cf::equal(utf8.get(), decoded.get())) std::abort();
    if (static_cast<std::size_t>(CFStringGetLength(decoded.get())) > bytes.size()) std::abort();

    const auto blanks = data[1] % 2 ? CKAVULCLeadingBlanks::whiteSpace : CKAVULCLeadingBlanks::spaces;
    const std::int64_t minimum = data[1] & 0x80 ? std::numeric_limits<std::int64_t>::min() : -63;
    const std::int64_t maximum = data[1] & 0x40 ? std::numeric_limits<std::int64_t>::max() : 63;
    const std::int64_t n = CKAVULCLeadingInteger(cf::view(decoded.get()), blanks, minimum, maximum);
    if (n < minimum || n > maximum) std::abort();
    return 0;
}
