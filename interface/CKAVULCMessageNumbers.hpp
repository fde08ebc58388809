// CKAVULCMessageNumbers.hpp - what the library does with a message number:
// the numbers and the release flag are the clients' own header's.
#pragma once

#include "include/CoreDataManagerMessages.h"

#include <cstdint>

constexpr std::uint32_t CKAVULCOperationNumber(std::uint32_t message) { return message & kCKAVULCOperationMask; }
constexpr bool CKAVULCIsReleaseData(std::uint32_t message) { return (message & kCKAVULCReleaseDataFlag) != 0; }
