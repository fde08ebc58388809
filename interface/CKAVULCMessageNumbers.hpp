// CKAVULCMessageNumbers.hpp - the numbers of the start and stop messages
// and the release flag of every message number.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kCKAVULCPDEInitializeMessage = 1000;
inline constexpr std::uint32_t kCKAVULCOpenerInitializeMessage = 1001;
inline constexpr std::uint32_t kCKAVULCConverterInitializeMessage = 1002;
inline constexpr std::uint32_t kCKAVULCConverterInitialize2Message = 1003;
inline constexpr std::uint32_t kCKAVULCTerminateMessage = 2000;

// Bit 31 asks for the release of what the same number handed out before.
inline constexpr std::uint32_t kCKAVULCReleaseDataFlag = 0x80000000u;
inline constexpr std::uint32_t kCKAVULCOperationMask = 0x7FFFFFFFu;

constexpr std::uint32_t CKAVULCOperationNumber(std::uint32_t message) { return message & kCKAVULCOperationMask; }
constexpr bool CKAVULCIsReleaseData(std::uint32_t message) { return (message & kCKAVULCReleaseDataFlag) != 0; }
