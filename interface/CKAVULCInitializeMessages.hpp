// CKAVULCInitializeMessages.hpp - the start messages: their field lists on
// both layouts, and the clients' native structs checked against them.
#pragma once

#include "interface/CKAVULCMessageLayout.hpp"
#include "interface/CKAVULCMessageNumbers.hpp"

#include <cstdint>

namespace CKAVULCInitializeFields {
using enum CKAVULCFieldKind;
// Common part: the reserved block, then the printer identifier.
inline constexpr CKAVULCFieldList kCommon{reservedBlock, ref};
// 1000: the host's open PPD record.
inline constexpr CKAVULCFieldList kPDE{reservedBlock, ref, ref};
// 1001: page format, print settings.
inline constexpr CKAVULCFieldList kOpener{reservedBlock, ref, ref, ref};
// 1002: language.
inline constexpr CKAVULCFieldList kConverter{reservedBlock, ref, ref};
// 1003: language, ink set.
inline constexpr CKAVULCFieldList kConverter2{reservedBlock, ref, ref, ref};

// Index 0 is the reserved block, so a start's own fields count from 1. On x86_64 the identifier
// lies at 24 (header) + 32 (block) = 56, on i386 at 16 + 24 = 40.
inline constexpr std::size_t kPrinterID = 1;
// Has the same offset in the lists that use it, 64 on x86_64, since the fields in front are the
// same; a field inserted before it would move it away from where clients write it.
inline constexpr std::size_t kFirstArgument = 2;
inline constexpr std::size_t kSecondArgument = 3;
}  // namespace CKAVULCInitializeFields

// A start structure's size on the running layout.
constexpr std::uint32_t CKAVULCStartStructureSize(const CKAVULCFieldList& fields) {
    return CKAVULCStructureSize(fields, kCKAVULCRunningABI);
}

// Traced on i386: the header ends at 16, the block at 40, the reference at 44, and rounding up to
// 8 gives 48.
static_assert(CKAVULCStructureSize(CKAVULCInitializeFields::kCommon, CKAVULCABI::i386) == 48);
static_assert(CKAVULCStructureSize(CKAVULCInitializeFields::kCommon, CKAVULCABI::x86_64) == 64);
// Equal to the common size: the PPD reference fills bytes 44 to 47, which are padding in the
// common structure. On i386 the size alone does not tell the two apart.
static_assert(CKAVULCStructureSize(CKAVULCInitializeFields::kPDE, CKAVULCABI::i386) == 48);
static_assert(CKAVULCStructureSize(CKAVULCInitializeFields::kPDE, CKAVULCABI::x86_64) == 72);
static_assert(CKAVULCStructureSize(CKAVULCInitializeFields::kOpener, CKAVULCABI::i386) == 56);
static_assert(CKAVULCStructureSize(CKAVULCInitializeFields::kOpener, CKAVULCABI::x86_64) == 80);
// The i386 offsets are pinned by number, since a 64-bit build has no native struct to compare them
// with.
static_assert(CKAVULCFieldOffset(CKAVULCInitializeFields::kOpener, CKAVULCInitializeFields::kPrinterID,
                                 CKAVULCABI::i386) == 40);
static_assert(CKAVULCFieldOffset(CKAVULCInitializeFields::kOpener, CKAVULCInitializeFields::kSecondArgument,
                                 CKAVULCABI::i386) == 48);

// The native structs are the clients' header's; here they are checked
// against the layout rule.
#define CKAVULC_CHECK_START_FIELD(TYPE, MEMBER, LIST, INDEX) \
    CKAVULC_CHECK_FIELD(TYPE, MEMBER, CKAVULCFieldOffset(CKAVULCInitializeFields::LIST, CKAVULCInitializeFields::INDEX, kCKAVULCRunningABI))
// Compared with the header size directly, since the block has no index constant of its own.
CKAVULC_CHECK_FIELD(CKAVULCInitializeMessage, reservedBlock, CKAVULCHeaderSize(kCKAVULCRunningABI));
CKAVULC_CHECK_START_FIELD(CKAVULCInitializeMessage, printerID, kCommon, kPrinterID);
CKAVULC_CHECK_START_FIELD(CKAVULCPDEInitializeMessage, ppdFile, kPDE, kFirstArgument);
CKAVULC_CHECK_START_FIELD(CKAVULCOpenerInitializeMessage, pageFormat, kOpener, kFirstArgument);
CKAVULC_CHECK_START_FIELD(CKAVULCOpenerInitializeMessage, printSettings, kOpener, kSecondArgument);
CKAVULC_CHECK_START_FIELD(CKAVULCConverterInitializeMessage, language, kConverter, kFirstArgument);
// Must stay at the 1002 offset, as the 1002 handler also runs on this message.
CKAVULC_CHECK_START_FIELD(CKAVULCConverterInitialize2Message, language, kConverter2, kFirstArgument);
CKAVULC_CHECK_START_FIELD(CKAVULCOpenerInitializeMessage, printerID, kOpener, kPrinterID);
CKAVULC_CHECK_START_FIELD(CKAVULCConverterInitialize2Message, inkSet, kConverter2, kSecondArgument);
#undef CKAVULC_CHECK_START_FIELD
// The offset checks say nothing about the end of a struct; with the sizes equal, the PDE struct,
// say, must end at 72 on x86_64, right behind `ppdFile`.
static_assert(sizeof(CKAVULCInitializeMessage) == CKAVULCStructureSize(CKAVULCInitializeFields::kCommon, kCKAVULCRunningABI));
static_assert(sizeof(CKAVULCPDEInitializeMessage) == CKAVULCStructureSize(CKAVULCInitializeFields::kPDE, kCKAVULCRunningABI));
static_assert(sizeof(CKAVULCOpenerInitializeMessage) == CKAVULCStructureSize(CKAVULCInitializeFields::kOpener, kCKAVULCRunningABI));
static_assert(sizeof(CKAVULCConverterInitializeMessage) == CKAVULCStructureSize(CKAVULCInitializeFields::kConverter, kCKAVULCRunningABI));
static_assert(sizeof(CKAVULCConverterInitialize2Message) == CKAVULCStructureSize(CKAVULCInitializeFields::kConverter2, kCKAVULCRunningABI));
