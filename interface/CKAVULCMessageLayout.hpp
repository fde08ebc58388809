// CKAVULCMessageLayout.hpp - where the fields of a message structure lie, on
// both processor layouts a client may be built for. Clients lay their
// structures out with their own compiler; the library only knows the rule,
// so every offset and size is computed here from the field kinds, and the
// native structs of the running layout are checked against it at compile
// time.
#pragma once

#include "include/CoreDataManagerMessages.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The two processor layouts of client structures.
enum class CKAVULCABI : std::uint8_t { i386, x86_64 };

inline constexpr CKAVULCABI kCKAVULCRunningABI = sizeof(void*) == 8 ? CKAVULCABI::x86_64 : CKAVULCABI::i386;

// Kinds of fields a message structure is made of.
enum class CKAVULCFieldKind : std::uint8_t {
    u32,            // unsigned 32-bit word (header only)
    ref,            // object reference or pointer
    i64,            // 64-bit integer
    f64,            // double
    u8,             // byte or boolean
    rect,           // four doubles: top, left, bottom, right
    reservedBlock,  // the unused block in front of a start message's own fields
};

struct CKAVULCFieldShape {
    std::uint32_t size;
    std::uint32_t alignment;
};

// Size and alignment of one field kind. The i386 column keeps 4-aligned
// doubles and 64-bit integers and 2-aligned rectangles, as old clients packed
// them; no native struct of this machine reproduces it.
constexpr CKAVULCFieldShape CKAVULCFieldShapeOf(CKAVULCFieldKind kind, CKAVULCABI abi) {
    const bool wide = abi == CKAVULCABI::x86_64;
    switch (kind) {
        case CKAVULCFieldKind::u32: return {4, 4};
        case CKAVULCFieldKind::ref: return wide ? CKAVULCFieldShape{8, 8} : CKAVULCFieldShape{4, 4};
        case CKAVULCFieldKind::i64:
        case CKAVULCFieldKind::f64: return wide ? CKAVULCFieldShape{8, 8} : CKAVULCFieldShape{8, 4};
        case CKAVULCFieldKind::u8: return {1, 1};
        case CKAVULCFieldKind::rect: return wide ? CKAVULCFieldShape{32, 8} : CKAVULCFieldShape{32, 2};
        case CKAVULCFieldKind::reservedBlock: return wide ? CKAVULCFieldShape{32, 8} : CKAVULCFieldShape{24, 4};
    }
    return {0, 1};
}

// The most fields any structure has after its header.
inline constexpr std::size_t kCKAVULCMaximumMessageFields = 8;

// A structure's own fields, in order, after the header.
struct CKAVULCFieldList {
    std::array<CKAVULCFieldKind, kCKAVULCMaximumMessageFields> kinds{};
    std::size_t count = 0;

    constexpr CKAVULCFieldList() = default;
    template <class... Kinds>
    constexpr explicit CKAVULCFieldList(Kinds... list) : kinds{list...}, count(sizeof...(Kinds)) {}
};

// The header every structure starts with: size word, reserved word, context
// handle, output flag.
inline constexpr CKAVULCFieldList kCKAVULCHeaderFields{CKAVULCFieldKind::u32, CKAVULCFieldKind::u32,
                                                       CKAVULCFieldKind::ref, CKAVULCFieldKind::u8};
enum CKAVULCHeaderField : std::size_t {
    kCKAVULCHeaderStructureSize = 0,
    kCKAVULCHeaderReserved = 1,
    kCKAVULCHeaderContextHandle = 2,
    kCKAVULCHeaderOutputFlag = 3,
};

constexpr std::uint32_t CKAVULCAlignUp(std::uint32_t offset, std::uint32_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

// Offset of field `index` when the fields are placed from `start` on, each at
// the next multiple of its alignment; index == count gives the end of the
// last field.
constexpr std::uint32_t CKAVULCFieldEnd(const CKAVULCFieldList& fields, std::size_t index, std::uint32_t start,
                                        CKAVULCABI abi, bool placeLast) {
    std::uint32_t offset = start;
    for (std::size_t i = 0; i < index && i < fields.count; ++i) {
        const CKAVULCFieldShape shape = CKAVULCFieldShapeOf(fields.kinds[i], abi);
        offset = CKAVULCAlignUp(offset, shape.alignment) + shape.size;
    }
    if (placeLast && index < fields.count) {
        offset = CKAVULCAlignUp(offset, CKAVULCFieldShapeOf(fields.kinds[index], abi).alignment);
    }
    return offset;
}

constexpr std::uint32_t CKAVULCHeaderFieldOffset(std::size_t field, CKAVULCABI abi) {
    return CKAVULCFieldEnd(kCKAVULCHeaderFields, field, 0, abi, true);
}

// The header alone, rounded up to 8: 16 on i386, 24 on x86_64.
constexpr std::uint32_t CKAVULCHeaderSize(CKAVULCABI abi) {
    return CKAVULCAlignUp(CKAVULCFieldEnd(kCKAVULCHeaderFields, kCKAVULCHeaderFields.count, 0, abi, false), 8);
}

// Offset of a message's own field.
constexpr std::uint32_t CKAVULCFieldOffset(const CKAVULCFieldList& fields, std::size_t index, CKAVULCABI abi) {
    return CKAVULCFieldEnd(fields, index, CKAVULCHeaderSize(abi), abi, true);
}

// Whole structure size: the end of the last field rounded up to 8.
constexpr std::uint32_t CKAVULCStructureSize(const CKAVULCFieldList& fields, CKAVULCABI abi) {
    return CKAVULCAlignUp(CKAVULCFieldEnd(fields, fields.count, CKAVULCHeaderSize(abi), abi, false), 8);
}

static_assert(CKAVULCHeaderSize(CKAVULCABI::i386) == 16 && CKAVULCHeaderSize(CKAVULCABI::x86_64) == 24);
static_assert(CKAVULCHeaderFieldOffset(kCKAVULCHeaderContextHandle, CKAVULCABI::i386) == 8);
static_assert(CKAVULCHeaderFieldOffset(kCKAVULCHeaderOutputFlag, CKAVULCABI::i386) == 12);
static_assert(CKAVULCHeaderFieldOffset(kCKAVULCHeaderOutputFlag, CKAVULCABI::x86_64) == 16);

// Checks a native struct member against the computed layout of the running ABI.
#define CKAVULC_CHECK_FIELD(TYPE, MEMBER, OFFSET) \
    static_assert(offsetof(TYPE, MEMBER) == (OFFSET), #TYPE "::" #MEMBER " is not where clients put it")

CKAVULC_CHECK_FIELD(CKAVULCMessageHeader, structureSize,
                    CKAVULCHeaderFieldOffset(kCKAVULCHeaderStructureSize, kCKAVULCRunningABI));
CKAVULC_CHECK_FIELD(CKAVULCMessageHeader, reserved,
                    CKAVULCHeaderFieldOffset(kCKAVULCHeaderReserved, kCKAVULCRunningABI));
CKAVULC_CHECK_FIELD(CKAVULCMessageHeader, contextHandle,
                    CKAVULCHeaderFieldOffset(kCKAVULCHeaderContextHandle, kCKAVULCRunningABI));
CKAVULC_CHECK_FIELD(CKAVULCMessageHeader, outputFlag,
                    CKAVULCHeaderFieldOffset(kCKAVULCHeaderOutputFlag, kCKAVULCRunningABI));
static_assert(sizeof(CKAVULCMessageHeader) == CKAVULCHeaderSize(kCKAVULCRunningABI));
