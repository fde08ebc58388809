// LoadedLibrary.hpp - the built library as a client sees it: loaded with
// dlopen, reached through its one symbol, and fed structures laid out by
// hand at the offsets of the x86_64 client layout.
#pragma once

#include "include/SendMessageToCoreDataManager.h"
#include "tests/interface/DestructionProbe.hpp"

#include <CoreFoundation/CFRuntime.hpp>
#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace client {

constexpr std::uint32_t kReleaseFlag = 0x80000000u;
constexpr std::int32_t kParamErr = -50;

// Header of the x86_64 layout.
constexpr std::size_t kContextHandleOffset = 8;
constexpr std::size_t kOutputFlagOffset = 16;
constexpr std::uint32_t kHeaderSize = 24;
// Start messages: printer identifier, then their arguments.
constexpr std::size_t kPrinterIDOffset = 56;
constexpr std::size_t kFirstArgumentOffset = 64;
constexpr std::size_t kSecondArgumentOffset = 72;
constexpr std::uint32_t kConverterSize = 72;   // 1000, 1002
constexpr std::uint32_t kConverter2Size = 80;  // 1001, 1003

inline std::string libraryPath() { return std::string(CDM_BINARY_DIR) + "/" + CDM_LIBRARY_FILE_NAME; }

// One caller-owned structure, larger than any message.
struct Message {
    alignas(8) std::array<std::uint8_t, 256> bytes{};

    explicit Message(std::uint32_t size) { setSize(size); }

    void setSize(std::uint32_t size) { std::memcpy(bytes.data(), &size, sizeof size); }
    const void* pointerAt(std::size_t offset) const {
        const void* p = nullptr;
        std::memcpy(&p, bytes.data() + offset, sizeof p);
        return p;
    }
    void setPointerAt(std::size_t offset, const void* p) { std::memcpy(bytes.data() + offset, &p, sizeof p); }
    const void* handle() const { return pointerAt(kContextHandleOffset); }
    void setHandle(const void* p) { setPointerAt(kContextHandleOffset, p); }
    std::uint8_t flag() const { return bytes[kOutputFlagOffset]; }
    void setFlag(std::uint8_t value) { bytes[kOutputFlagOffset] = value; }
    void* data() { return bytes.data(); }
};

class LoadedLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        handle_ = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        send_ = reinterpret_cast<SendMessageToCoreDataManagerFunction>(dlsym(handle_, "SendMessageToCoreDataManager"));
        ASSERT_NE(send_, nullptr) << dlerror();
    }

    static std::int32_t send(std::uint32_t message, Message& structure) {
        return send_(message, structure.data(), nullptr);
    }

    // A live converter context (1002, no language) for `printer`.
    static Message converterContext(CFStringRef printer) {
        Message start(kConverterSize);
        start.setPointerAt(kPrinterIDOffset, printer);
        EXPECT_EQ(send(1002, start), 0);
        EXPECT_NE(start.handle(), nullptr);
        return start;
    }

    // Ends a context the test made; a context already ended is left alone.
    static void stop(Message& context) {
        if (!context.handle()) return;
        Message stopMessage(kHeaderSize);
        stopMessage.setHandle(context.handle());
        ASSERT_EQ(send(2000, stopMessage), 0);
        EXPECT_EQ(stopMessage.handle(), nullptr);
        context.setHandle(nullptr);
    }

    static inline void* handle_ = nullptr;
    static inline SendMessageToCoreDataManagerFunction send_ = nullptr;
};

}  // namespace client
