// Status.hpp - the failure convention: an operation raises its nonzero
// status as an exception and its boundary turns every exception into a
// status, so nothing but a status crosses an operation.
#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>

using OSStatus = std::int32_t;

constexpr OSStatus kNoErr = 0;
// Invalid parameter or general failure: the only code the library raises itself.
constexpr OSStatus kParamErr = -50;

// File-read codes of the platform, passed on unchanged from a failed read.
constexpr OSStatus kFileReadNoSuchFileError = 260;
constexpr OSStatus kFileReadNoPermissionError = 257;
constexpr OSStatus kFileReadInapplicableStringEncodingError = 261;
constexpr OSStatus kFileReadUnknownError = 256;

// A nonzero status raised inside an operation.
struct StatusException {
    OSStatus status;
};

// A platform error object: its boundary answers its code.
struct PlatformError {
    OSStatus code;
};

[[noreturn]] inline void raiseStatus(OSStatus status) { throw StatusException{status}; }

// Raises a nonzero status, lets 0 pass.
inline void raiseIfError(OSStatus status) {
    if (status != kNoErr) raiseStatus(status);
}

// Runs one operation and answers its status: what it returns (0 for a void
// operation), the status it raised, a platform error's code, else -50.
template <class F>
OSStatus statusBoundary(F&& operation) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            operation();
            return kNoErr;
        } else {
            return static_cast<OSStatus>(operation());
        }
    } catch (const StatusException& e) {
        return e.status;
    } catch (const PlatformError& e) {
        return e.code;
    } catch (...) {
        return kParamErr;
    }
}
