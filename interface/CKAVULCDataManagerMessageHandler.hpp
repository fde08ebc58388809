// CKAVULCDataManagerMessageHandler.hpp - the base of every message
// handler. One handler object lives for one call: it holds the caller's
// structure (not owned), the opaque parameter (never read) and the
// context's system object (one reference). The base checks the structure
// size, keeps the output flag protocol, hands result objects to the client
// as new Core Foundation copies and frees them again on the release message.
#pragma once

#include "interface/CKAVULCMessageLayout.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <cstdint>
#include <memory>
#include <utility>

class CKAVULCDataManager;
class CKAVULCDataManagerSystem;

class CKAVULCDataManagerMessageHandler {
public:
    // initWithSystem:data:param:
    CKAVULCDataManagerMessageHandler(CKAVULCDataManagerSystem* system, void* data, void* param);
    virtual ~CKAVULCDataManagerMessageHandler();
    CKAVULCDataManagerMessageHandler(const CKAVULCDataManagerMessageHandler&) = delete;
    CKAVULCDataManagerMessageHandler& operator=(const CKAVULCDataManagerMessageHandler&) = delete;

    // The message's work; the base runs the pre-step only.
    virtual OSStatus onOperation();
    // The release message: frees the object outputs; the base checks the size only.
    virtual OSStatus onReleaseDataOperation();

    // Clears the output flag, then compares the size word.
    OSStatus onPreOperation();
    // Compares the size word; the output flag stays as it is.
    OSStatus onPreReleaseDataOperation();

    bool isValidStructureSize() const;
    // The size this handler's structure has; the base's is the header alone.
    virtual std::uint32_t dataStructureSize() const;

    CKAVULCDataManagerSystem* system() const noexcept { return mSystemP.get(); }

    // Stores a new Core Foundation copy of `object` at `outObject`, which the
    // client then owns; nil stores NULL. -50, leaving the field alone, for a
    // kind the client cannot receive.
    OSStatus createCFObject(CFTypeRef* outObject, CFTypeRef object);
    // Releases one reference; NULL is skipped.
    OSStatus releaseCFObject(CFTypeRef object);

    static bool isContainsItem(CFTypeRef item, CFArrayRef array);

    static cf::Ref<CFStringRef> exportDataKeyword(CFStringRef keyword);
    static cf::Ref<CFStringRef> dataManagerKeyword(CFStringRef keyword);
    static cf::Ref<CFArrayRef> exportDataKeywrods(CFArrayRef keywords);
    static cf::Ref<CFArrayRef> dataManagerKeywrords(CFArrayRef keywords);
    static cf::Ref<CFDictionaryRef> exportPrintingData(CFDictionaryRef printingData);
    static cf::Ref<CFDictionaryRef> dataManagerPrintingData(CFDictionaryRef printingData);

    // The context's data manager, built on first use; none when it cannot
    // be built.
    CKAVULCDataManager* dataManager() const;

protected:
    // ---- the frame of an operation ----------------------------------------
    // The pre-step, then `work` inside the handler's boundary: a raised
    // status ends the operation and is its result; outputs stored before it
    // stay with the client.
    template <class Work>
    OSStatus runOperation(Work&& work) {
        const OSStatus status = onPreOperation();
        if (status != kNoErr) return status;
        return statusBoundary(std::forward<Work>(work));
    }
    // The data manager, or -50 raised.
    CKAVULCDataManager& requiredDataManager() const;

    // Inputs are the client's data: a field of the wrong kind is -50 raised
    // before any work, never undefined behaviour. NULL reads as none.
    static CFStringRef inputString(CFTypeRef field);
    // A copy of the dictionary.
    static cf::Ref<CFDictionaryRef> inputDictionary(CFTypeRef field);
    // A copy of the array.
    static cf::Ref<CFArrayRef> inputArray(CFTypeRef field);
    // As inputDictionary, with every key and value a string.
    static cf::Ref<CFDictionaryRef> inputStringDictionary(CFTypeRef field);
    // A client-form keyword field in internal form.
    static cf::Ref<CFStringRef> inputKeyword(CFTypeRef field);

    // Stores a client copy of `object` in an object output field; -50 raised
    // (the field as it was) for a kind the client cannot receive.
    template <class Field>
    void storeOutput(Field& field, CFTypeRef object) {
        CFTypeRef stored = field;
        raiseIfError(createCFObject(&stored, object));
        field = static_cast<Field>(stored);
    }

    // ---- the frame of a release -----------------------------------------
    // The size check, then one release of each freed field in field order;
    // NULL is skipped and the fields keep their values.
    template <class... Fields>
    OSStatus releaseOutputs(const Fields&... fields) {
        const OSStatus status = onPreReleaseDataOperation();
        if (status != kNoErr) return status;
        (releaseCFObject(fields), ...);
        return kNoErr;
    }

    // The caller's structure as the native struct of its message.
    template <class Message>
    Message& message() const noexcept {
        return *static_cast<Message*>(mDataP);
    }
    void* data() const noexcept { return mDataP; }

    // Written after the last object output is stored, by handlers that report
    // their outputs.
    void setOutputFlag();

    // The operation of a handler whose work is not built yet: the pre-step,
    // then -50, never success for work not done.
    OSStatus onUnbuiltOperation();

    // The size of an operation message's structure on the running layout.
    static std::uint32_t messageStructureSize(std::uint32_t message);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    void writeOutputFlag(std::uint8_t value);

    void* mDataP;
    void* mParamP;
    cf::Ref<CKAVULCDataManagerSystem*> mSystemP;
};

// One dispatch: makes a handler of class Handler for the call, runs its
// operation or, for a release message, its release operation, and destroys
// it before returning.
template <class Handler>
OSStatus CKAVULCRunMessageHandler(CKAVULCDataManagerSystem* system, void* data, void* param, bool isReleaseData) {
    return statusBoundary([&] {
        const auto handler = std::make_unique<Handler>(system, data, param);
        return isReleaseData ? handler->onReleaseDataOperation() : handler->onOperation();
    });
}
