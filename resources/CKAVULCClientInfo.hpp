// CKAVULCClientInfo.hpp - the kinds of client that open a context: the
// system object keeps one, the PPD source and the engine's set-up branch on
// it.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kCKAVULCClientInfoNeutral = 0;
inline constexpr std::int32_t kCKAVULCClientInfoPDE = 1;
inline constexpr std::int32_t kCKAVULCClientInfoOpener = 2;
// A converter never attaches a host's record.
inline constexpr std::int32_t kCKAVULCClientInfoConverter = 3;
