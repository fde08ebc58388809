// EntryPointTest.cpp - the context lifecycle through the exported entry
// point: creation on a start message, start messages of the same and of
// another kind, bit 31, the stop message and numbers without a handler.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <vector>

namespace client {
namespace {

// Drives contexts through numbered messages and judges each call by the returned status and by
// what is left in the message structure. A start on an empty handle writes a new handle into the
// structure. Later messages reach that context by carrying a copy of the handle, and a successful
// stop clears it only in the structure it was sent with, so a context is ended once even when
// several structures hold its handle. Refusals are checked by comparing the whole structure with a
// copy taken before the call.
class EntryPointTest : public LoadedLibrary {
protected:
    // Messages store only the raw pointer from get(), so the fixture owns the string for the whole
    // test.
    cf::Ref<CFStringRef> printer_ = cf::string("PX770_queue");
};

TEST_F(EntryPointTest, StartOnEmptyHandleCreatesContextEvenWhenTheStartFails) {
    Message good(kConverterSize);
    good.setPointerAt(kPrinterIDOffset, printer_.get());
    EXPECT_EQ(send(1002, good), 0);
    EXPECT_NE(good.handle(), nullptr);
    stop(good);

    // Eight bytes too long. The status is an error, yet a handle is written, so a client has to
    // stop the context after a failed start as well.
    Message wrongSize(kConverterSize + 8);
    EXPECT_EQ(send(1002, wrongSize), kParamErr);
    EXPECT_NE(wrongSize.handle(), nullptr) << "the new context stays for the client to end";
    stop(wrongSize);
}

TEST_F(EntryPointTest, StartOfTheSameKindRunsAgainOnTheLiveContext) {
    Message context = converterContext(printer_.get());
    const void* live = context.handle();

    EXPECT_EQ(send(1002, context), 0);
    EXPECT_EQ(context.handle(), live);

    // 1003 belongs to the converter too: it runs on the 1002 context and
    // takes a reference to the ink set.
    const cf::Ref<CFStringRef> inkSet = cf::string("4");
    // A second structure for the same context: it borrows the live handle, and the single stop
    // below goes through the first structure.
    Message withInkSet(kConverter2Size);
    withInkSet.setHandle(live);
    withInkSet.setPointerAt(kPrinterIDOffset, printer_.get());
    withInkSet.setPointerAt(kSecondArgumentOffset, inkSet.get());
    EXPECT_EQ(send(1003, withInkSet), 0);
    EXPECT_EQ(withInkSet.handle(), live);
    // One reference is the test's own and one is the context's. The count falls back to 1 after
    // the stop, which shows that ending the context gives its reference up.
    EXPECT_EQ(CFGetRetainCount(inkSet.get()), 2);
    stop(context);
    EXPECT_EQ(CFGetRetainCount(inkSet.get()), 1);
}

TEST_F(EntryPointTest, StartOfAnotherKindIsRefusedAndChangesNothing) {
    Message converter = converterContext(printer_.get());
    Message pde(kConverterSize);
    pde.setPointerAt(kPrinterIDOffset, printer_.get());
    ASSERT_EQ(send(1000, pde), 0) << "a print dialog start without a PPD record only records its facts";

    struct Case {
        std::uint32_t message;
        Message* context;
        std::uint32_t size;
    };
    // The first four rows cross the two kinds. The last sends 1001 to a context started by 1000:
    // unlike 1003 on a 1002 context, that pair doesn't share one.
    const std::vector<Case> cases = {
        {1000, &converter, kConverterSize},  {1001, &converter, kConverter2Size},
        {1002, &pde, kConverterSize},        {1003, &pde, kConverter2Size},
        {1001, &pde, kConverter2Size},
    };
    for (const Case& c : cases) {
        for (std::uint32_t flag : {0u, kReleaseFlag}) {
            SCOPED_TRACE(testing::Message() << "message " << (c.message | flag));
            Message m(c.size);
            m.setHandle(c.context->handle());
            m.setFlag(0xAB);
            // Copied after the handle and flag are set, so the comparison also proves that a
            // refusal neither clears the handle nor resets 0xAB.
            const Message before = m;
            EXPECT_EQ(send(c.message | flag, m), kParamErr);
            EXPECT_EQ(m.bytes, before.bytes) << "no handler ran";
        }
    }
    stop(converter);
    stop(pde);
}

TEST_F(EntryPointTest, ReleaseFlagOnStartNumbers) {
    // Empty handle: nothing is created.
    for (std::uint32_t message : {1000u, 1001u, 1002u, 1003u}) {
        // One size serves all four numbers, though 1001 and 1003 are sent with kConverter2Size
        // elsewhere: with no context the answer is 0 whatever the kind.
        Message m(kConverterSize);
        EXPECT_EQ(send(message | kReleaseFlag, m), 0);
        EXPECT_EQ(m.handle(), nullptr);
    }
    // Same kind: the base's release operation, which checks the size only.
    Message context = converterContext(printer_.get());
    Message release(kConverterSize);
    release.setHandle(context.handle());
    release.setFlag(0xAB);
    EXPECT_EQ(send(1002 | kReleaseFlag, release), 0);
    EXPECT_EQ(release.flag(), 0xAB) << "a release leaves the flag alone";
    release.setSize(kConverterSize + 1);
    EXPECT_EQ(send(1002 | kReleaseFlag, release), kParamErr);
    EXPECT_EQ(release.handle(), context.handle());
    stop(context);
}

TEST_F(EntryPointTest, StopEndsTheContextOnlyWhenItSucceeds) {
    Message empty(kHeaderSize);
    EXPECT_EQ(send(2000, empty), 0);
    EXPECT_EQ(empty.handle(), nullptr);

    Message context = converterContext(printer_.get());
    // A stop takes exactly the header size; eight extra bytes make it fail, and the handle must
    // survive so that the client can try again.
    Message stopMessage(kHeaderSize + 8);
    stopMessage.setHandle(context.handle());
    EXPECT_EQ(send(2000, stopMessage), kParamErr);
    EXPECT_EQ(stopMessage.handle(), context.handle()) << "a failed stop keeps the context";

    stopMessage.setSize(kHeaderSize);
    EXPECT_EQ(send(2000 | kReleaseFlag, stopMessage), 0);
    EXPECT_EQ(stopMessage.handle(), context.handle()) << "the stop's release never ends the context";

    EXPECT_EQ(send(2000, stopMessage), 0);
    EXPECT_EQ(stopMessage.handle(), nullptr);
}

TEST_F(EntryPointTest, SuccessfulStopDestroysTheSystemObjectWithinTheCall) {
    // The probe, handed in as the ink set, is held by the system object
    // alone once the test lets its own reference go; it dies with it.
    bool destroyed = false;
    cf::Ref<DestructionProbe*> probe = cf::make<DestructionProbe>(&destroyed);
    Message start(kConverter2Size);
    start.setPointerAt(kPrinterIDOffset, printer_.get());
    start.setPointerAt(kSecondArgumentOffset, probe.get()->asCF());
    ASSERT_EQ(send(1003, start), 0);
    // Must come before the stop: while the test still holds a reference, the probe could not die
    // with the context and the last check would fail.
    probe = nullptr;
    ASSERT_FALSE(destroyed);

    // Eight bytes too short, the opposite of the oversized stop in the test above.
    Message stopMessage(kHeaderSize - 8);
    stopMessage.setHandle(start.handle());
    EXPECT_EQ(send(2000, stopMessage), kParamErr);
    EXPECT_FALSE(destroyed) << "a failed stop destroys nothing";

    stopMessage.setSize(kHeaderSize);
    EXPECT_EQ(send(2000, stopMessage), 0);
    EXPECT_TRUE(destroyed) << "the system object went before the entry point returned";
}

TEST_F(EntryPointTest, AnyNumberOnAnEmptyHandleLeavesTheStructureAsItWas) {
    // Numbers with a handler, such as 3201 and 8000, are mixed with unknown ones such as 9999:
    // without a context both answer 0.
    for (std::uint32_t message : {0u, 2001u, 3000u, 3102u, 3201u, 3201u | kReleaseFlag, 3800u, 8000u, 9999u,
                                  0xFFFFFFFFu, 0x7FFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << "message " << message);
        Message m(40);
        m.setFlag(0xAB);
        // A recognisable pattern, i * 7 cut to a byte: byte 20 holds 140. A write by the library
        // would show up in the comparison.
        for (std::size_t i = 20; i < m.bytes.size(); ++i) m.bytes[i] = static_cast<std::uint8_t>(i * 7);
        const Message before = m;
        EXPECT_EQ(send(message, m), 0);
        EXPECT_EQ(m.bytes, before.bytes);
    }
}

TEST_F(EntryPointTest, NumbersWithoutAHandlerAreRefusedOnALiveContext) {
    Message context = converterContext(printer_.get());
    // Mostly the neighbours of handled numbers: 999 and 1004 enclose the starts 1000 to 1003, 1999
    // and 2001 enclose the stop, and 3813 follows 3812. A new message that takes one of these
    // numbers has to leave this list.
    for (std::uint32_t message : {0u, 999u, 1004u, 1999u, 2001u, 2999u, 3001u, 3102u, 3205u, 3305u, 3405u, 3507u,
                                  3604u, 3702u, 3813u, 3901u, 4002u, 5001u, 6002u, 7002u, 8001u, 0x7FFFFFFFu}) {
        for (std::uint32_t flag : {0u, kReleaseFlag}) {
            SCOPED_TRACE(testing::Message() << "message " << (message | flag));
            Message m(40);
            m.setHandle(context.handle());
            m.setFlag(0xAB);
            const Message before = m;
            EXPECT_EQ(send(message | flag, m), kParamErr);
            EXPECT_EQ(m.bytes, before.bytes) << "no handler was made, the flag kept its value";
        }
    }
    stop(context);
}

TEST_F(EntryPointTest, NullStructureIsRefused) {
    // Calls send_ directly because send() needs a structure to pass. A start, the stop and a data
    // message are all refused.
    for (std::uint32_t message : {1002u, 2000u, 3201u}) EXPECT_EQ(send_(message, nullptr, nullptr), kParamErr);
}

}  // namespace
}  // namespace client
