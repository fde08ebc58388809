// CKAVULCMessageTable.hpp - the fields of every operation message, in
// order, and the structure sizes clients of each layout send. The sizes are
// listed as clients know them and checked at compile time against the sizes
// the layout rule gives, so a mistyped field list cannot slip through.
#pragma once

#include "interface/CKAVULCMessageLayout.hpp"

#include <array>
#include <cstdint>

struct CKAVULCMessageEntry {
    std::uint32_t message;
    CKAVULCFieldList fields;
    std::uint32_t sizeI386;
    std::uint32_t sizeX86_64;
};

// Operation messages: the stop message, which is the header alone, and every
// message answered by an operation handler.
inline constexpr auto kCKAVULCMessageTable = [] {
    using enum CKAVULCFieldKind;
    // clang-format off
    return std::to_array<CKAVULCMessageEntry>({
        {2000, CKAVULCFieldList{}, 16, 24},
        {3000, CKAVULCFieldList{ref, i64, ref}, 32, 48},
        {3100, CKAVULCFieldList{i64, ref}, 32, 40},
        {3101, CKAVULCFieldList{i64, ref}, 32, 40},
        {3200, CKAVULCFieldList{ref}, 24, 32},
        {3201, CKAVULCFieldList{ref, ref}, 24, 40},
        {3202, CKAVULCFieldList{ref, ref}, 24, 40},
        {3203, CKAVULCFieldList{ref, f64}, 32, 40},
        {3204, CKAVULCFieldList{ref}, 24, 32},
        {3300, CKAVULCFieldList{ref}, 24, 32},
        {3301, CKAVULCFieldList{ref, ref}, 24, 40},
        {3302, CKAVULCFieldList{}, 16, 24},
        {3303, CKAVULCFieldList{}, 16, 24},
        {3304, CKAVULCFieldList{}, 16, 24},
        {3400, CKAVULCFieldList{ref}, 24, 32},
        {3401, CKAVULCFieldList{ref, ref}, 24, 40},
        {3402, CKAVULCFieldList{ref}, 24, 32},
        {3403, CKAVULCFieldList{ref, ref, ref}, 32, 48},
        {3404, CKAVULCFieldList{ref, f64}, 32, 40},
        {3500, CKAVULCFieldList{ref, ref}, 24, 40},
        {3501, CKAVULCFieldList{ref, ref}, 24, 40},
        {3502, CKAVULCFieldList{ref, ref, ref}, 32, 48},
        {3503, CKAVULCFieldList{ref, ref}, 24, 40},
        {3504, CKAVULCFieldList{ref, ref, ref}, 32, 48},
        {3505, CKAVULCFieldList{ref, f64, f64}, 40, 48},
        {3506, CKAVULCFieldList{ref, ref}, 24, 40},
        {3600, CKAVULCFieldList{ref, ref, ref, ref, ref}, 40, 64},
        {3601, CKAVULCFieldList{ref, ref}, 24, 40},
        {3602, CKAVULCFieldList{ref, ref}, 24, 40},
        {3603, CKAVULCFieldList{ref, ref}, 24, 40},
        {3700, CKAVULCFieldList{ref, i64, ref}, 32, 48},
        {3701, CKAVULCFieldList{ref, ref, ref}, 32, 48},
        {3800, CKAVULCFieldList{ref, f64, f64, rect, rect}, 104, 112},
        {3801, CKAVULCFieldList{ref, f64, f64, rect, rect}, 104, 112},
        {3802, CKAVULCFieldList{ref, f64, f64, rect, rect, u8}, 104, 120},
        {3803, CKAVULCFieldList{ref, ref, f64}, 32, 48},
        {3804, CKAVULCFieldList{ref, f64, f64, u8, rect, rect, ref}, 112, 128},
        {3805, CKAVULCFieldList{ref, f64, f64, rect}, 72, 80},
        {3806, CKAVULCFieldList{i64, ref}, 32, 40},
        {3807, CKAVULCFieldList{ref, f64, f64, rect, rect}, 104, 112},
        {3808, CKAVULCFieldList{u8, f64, rect, rect, ref}, 96, 112},
        {3809, CKAVULCFieldList{ref, f64, f64, rect, rect, ref}, 104, 120},
        {3810, CKAVULCFieldList{ref, f64, f64, u8, rect, rect, ref, ref}, 112, 136},
        {3811, CKAVULCFieldList{ref, i64}, 32, 40},
        {3812, CKAVULCFieldList{i64}, 24, 32},
        {3900, CKAVULCFieldList{ref, ref}, 24, 40},
        {4000, CKAVULCFieldList{ref, ref}, 24, 40},
        {4001, CKAVULCFieldList{ref, ref, ref}, 32, 48},
        {5000, CKAVULCFieldList{ref, ref, ref}, 32, 48},
        {6000, CKAVULCFieldList{i64, ref}, 32, 40},
        {6001, CKAVULCFieldList{i64, ref, ref}, 32, 48},
        {7000, CKAVULCFieldList{ref, ref}, 24, 40},
        {7001, CKAVULCFieldList{ref}, 24, 32},
        {8000, CKAVULCFieldList{ref, ref}, 24, 40},
    });
    // clang-format on
}();

inline constexpr std::size_t kCKAVULCMessageCount = kCKAVULCMessageTable.size();
static_assert(kCKAVULCMessageCount == 54);

// The index of a message number's entry, or kCKAVULCMessageCount for a
// number without one. (An index rather than a pointer keeps the look-up a
// constant expression under the sanitizers too.)
constexpr std::size_t CKAVULCFindMessageEntry(std::uint32_t message) {
    std::size_t index = 0;
    while (index < kCKAVULCMessageCount && kCKAVULCMessageTable[index].message != message) ++index;
    return index;
}

// The structure size a message's handler expects on one layout; 0 for a
// number without an entry (no structure has size 0).
constexpr std::uint32_t CKAVULCMessageStructureSize(std::uint32_t message, CKAVULCABI abi) {
    const std::size_t index = CKAVULCFindMessageEntry(message);
    return index < kCKAVULCMessageCount ? CKAVULCStructureSize(kCKAVULCMessageTable[index].fields, abi) : 0;
}

// Offset of one of a message's own fields on one layout.
constexpr std::uint32_t CKAVULCMessageFieldOffset(std::uint32_t message, std::size_t field, CKAVULCABI abi) {
    const std::size_t index = CKAVULCFindMessageEntry(message);
    return index < kCKAVULCMessageCount ? CKAVULCFieldOffset(kCKAVULCMessageTable[index].fields, field, abi) : 0;
}

constexpr bool CKAVULCMessageTableMatchesLayoutRule() {
    for (const CKAVULCMessageEntry& entry : kCKAVULCMessageTable) {
        if (CKAVULCStructureSize(entry.fields, CKAVULCABI::i386) != entry.sizeI386) return false;
        if (CKAVULCStructureSize(entry.fields, CKAVULCABI::x86_64) != entry.sizeX86_64) return false;
    }
    return true;
}
static_assert(CKAVULCMessageTableMatchesLayoutRule(), "a message's field list disagrees with its client size");

// The rectangle after a byte lands on an even offset on i386 only.
static_assert(CKAVULCMessageFieldOffset(3804, 3, CKAVULCABI::i386) == 36);
static_assert(CKAVULCMessageFieldOffset(3804, 4, CKAVULCABI::i386) == 38);
static_assert(CKAVULCMessageFieldOffset(3804, 5, CKAVULCABI::i386) == 70);
static_assert(CKAVULCMessageFieldOffset(3804, 6, CKAVULCABI::i386) == 104);
static_assert(CKAVULCMessageFieldOffset(3804, 4, CKAVULCABI::x86_64) == 56);
static_assert(CKAVULCMessageFieldOffset(3804, 6, CKAVULCABI::x86_64) == 120);
