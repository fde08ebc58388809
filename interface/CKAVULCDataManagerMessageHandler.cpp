// CKAVULCDataManagerMessageHandler.cpp - the handler base: size check,
// output flag, Core Foundation outputs and the keyword forwarding.
#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include "engine/CKAVULCDataManagerKeywordConverter.hpp"
#include "interface/CKAVULCMessageTable.hpp"
#include "resources/CKAVULCBoolean.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "resources/CKAVULCMemoryAllocate.hpp"

#include <cstring>

namespace {

// Byte offsets in the running layout, so the base can reach these two header fields in any
// message's structure without knowing its native type.
constexpr std::uint32_t kStructureSizeOffset = CKAVULCHeaderFieldOffset(kCKAVULCHeaderStructureSize, kCKAVULCRunningABI);
constexpr std::uint32_t kOutputFlagOffset = CKAVULCHeaderFieldOffset(kCKAVULCHeaderOutputFlag, kCKAVULCRunningABI);

// A new number of the same type and value, read through a scratch block of
// the number's own byte size.
CFTypeRef copiedNumber(CFNumberRef number) {
    // Reading with the number's own type keeps the value exact, since CFNumberGetValue reports
    // false when a conversion loses information. A 32-bit integer 7, for example, passes through a
    // 4-byte block and comes out as a 32-bit 7.
    const CFNumberType type = CFNumberGetType(number);
    const CFIndex byteSize = CFNumberGetByteSize(number);
    if (byteSize <= 0) raiseStatus(kParamErr);
    CKAVULCMemoryAllocate scratch;
    raiseIfError(scratch.allocateMemory(static_cast<std::size_t>(byteSize)));
    if (!CFNumberGetValue(number, type, scratch.buffer())) raiseStatus(kParamErr);
    return CFNumberCreate(kCFAllocatorDefault, type, scratch.buffer());
}

// The object the client receives for `object`, or -50 raised for a kind it
// cannot receive. Mutable kinds count as their immutable kind.
CFTypeRef clientCopy(CFTypeRef object) {
    // Every branch returns a reference the client may release. The container copies are shallow:
    // the new array or dictionary retains the same elements, so only the container itself is
    // separate from the library's object.
    if (CFStringRef string = cf::as<CFStringRef>(object)) return CFStringCreateCopy(kCFAllocatorDefault, string);
    if (CFArrayRef array = cf::as<CFArrayRef>(object)) return CFArrayCreateCopy(kCFAllocatorDefault, array);
    if (CFDataRef data = cf::as<CFDataRef>(object)) return CFDataCreateCopy(kCFAllocatorDefault, data);
    if (CFDictionaryRef dictionary = cf::as<CFDictionaryRef>(object)) {
        return CFDictionaryCreateCopy(kCFAllocatorDefault, dictionary);
    }
    // Core Foundation has no copy call for dates, so an equal one is built from the absolute time.
    if (CFDateRef date = cf::as<CFDateRef>(object)) {
        return CFDateCreate(kCFAllocatorDefault, CFDateGetAbsoluteTime(date));
    }
    // The constants are immortal, so the release step may release them like
    // any other output.
    if (CKAVULCBoolean* boolean = cf::as<CKAVULCBoolean*>(object)) {
        return boolean->boolValue() ? kCFBooleanTrue : kCFBooleanFalse;
    }
    if (CFNumberRef number = cf::as<CFNumberRef>(object)) return copiedNumber(number);
    // Reached when no kind above matched; createCFObject turns the raise into its status before
    // its output field is written.
    raiseStatus(kParamErr);
}

}  // namespace

CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler(CKAVULCDataManagerSystem* system, void* data,
                                                                   void* param) {
    initializeClass();
    mDataP = data;
    mParamP = param;
    // The retained reference keeps the system object alive for the handler's whole life; the
    // structure and the parameter are only borrowed from the caller.
    mSystemP = cf::retain(system);
}

CKAVULCDataManagerMessageHandler::~CKAVULCDataManagerMessageHandler() { cleanUpClass(); }

void CKAVULCDataManagerMessageHandler::initializeClass() noexcept {
    mDataP = nullptr;
    mParamP = nullptr;
    mSystemP = nullptr;
}

// Assigning null releases the reference at once and leaves the member empty, so its own destructor
// has nothing more to release.
void CKAVULCDataManagerMessageHandler::cleanUpClass() noexcept { mSystemP = nullptr; }

OSStatus CKAVULCDataManagerMessageHandler::onOperation() { return onPreOperation(); }

OSStatus CKAVULCDataManagerMessageHandler::onReleaseDataOperation() { return onPreReleaseDataOperation(); }

OSStatus CKAVULCDataManagerMessageHandler::onPreOperation() {
    // Cleared before the size test, so a call refused for its size also leaves the flag at 0 and
    // no stale 1 from an earlier call survives.
    writeOutputFlag(0);
    return isValidStructureSize() ? kNoErr : kParamErr;
}

OSStatus CKAVULCDataManagerMessageHandler::onPreReleaseDataOperation() {
    return isValidStructureSize() ? kNoErr : kParamErr;
}

bool CKAVULCDataManagerMessageHandler::isValidStructureSize() const {
    if (!mDataP) return false;
    std::uint32_t structureSize = 0;
    // Copied bytewise, so the caller's structure needs no particular alignment.
    std::memcpy(&structureSize, static_cast<const std::uint8_t*>(mDataP) + kStructureSizeOffset, sizeof structureSize);
    // The size must match exactly; a larger structure is refused just like a smaller one. The
    // expected size is virtual, so a handler with fields beyond the header has to override it or
    // its messages fail here.
    return structureSize == dataStructureSize();
}

std::uint32_t CKAVULCDataManagerMessageHandler::dataStructureSize() const {
    return CKAVULCHeaderSize(kCKAVULCRunningABI);
}

std::uint32_t CKAVULCDataManagerMessageHandler::messageStructureSize(std::uint32_t message) {
    return CKAVULCMessageStructureSize(message, kCKAVULCRunningABI);
}

void CKAVULCDataManagerMessageHandler::writeOutputFlag(std::uint8_t value) {
    // Writes a single byte, leaving its neighbours in the header alone; a null structure is
    // skipped here and then refused by the size check.
    if (mDataP) static_cast<std::uint8_t*>(mDataP)[kOutputFlagOffset] = value;
}

void CKAVULCDataManagerMessageHandler::setOutputFlag() { writeOutputFlag(1); }

OSStatus CKAVULCDataManagerMessageHandler::onUnbuiltOperation() {
    const OSStatus status = onPreOperation();
    // The pre-step still matters although the answer is an error either way: it clears the output
    // flag.
    return status != kNoErr ? status : kParamErr;
}

CKAVULCDataManager* CKAVULCDataManagerMessageHandler::dataManager() const {
    // Null either because the handler was made without a system or because the system could not
    // supply a manager; requiredDataManager turns both into -50.
    return mSystemP ? mSystemP->dataManager() : nullptr;
}

CKAVULCDataManager& CKAVULCDataManagerMessageHandler::requiredDataManager() const {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) raiseStatus(kParamErr);
    return *manager;
}

CFStringRef CKAVULCDataManagerMessageHandler::inputString(CFTypeRef field) {
    if (!field) return nullptr;
    CFStringRef string = cf::as<CFStringRef>(field);
    if (!string) raiseStatus(kParamErr);
    // Borrowed from the client's structure without a retain, so code that keeps the string beyond
    // the call must take its own reference.
    return string;
}

cf::Ref<CFDictionaryRef> CKAVULCDataManagerMessageHandler::inputDictionary(CFTypeRef field) {
    if (!field) return nullptr;
    CFDictionaryRef dictionary = cf::as<CFDictionaryRef>(field);
    if (!dictionary) raiseStatus(kParamErr);
    // Working on a copy means later changes to a mutable dictionary of the client's do not show
    // through. The copy is shallow, and the returned Ref owns it.
    return cf::adopt(CFDictionaryCreateCopy(kCFAllocatorDefault, dictionary));
}

cf::Ref<CFArrayRef> CKAVULCDataManagerMessageHandler::inputArray(CFTypeRef field) {
    if (!field) return nullptr;
    CFArrayRef array = cf::as<CFArrayRef>(field);
    if (!array) raiseStatus(kParamErr);
    return cf::adopt(CFArrayCreateCopy(kCFAllocatorDefault, array));
}

cf::Ref<CFDictionaryRef> CKAVULCDataManagerMessageHandler::inputStringDictionary(CFTypeRef field) {
    cf::Ref<CFDictionaryRef> dictionary = inputDictionary(field);
    for (const cf::Entry& entry : cf::entries(dictionary.get())) {
        // The check runs on the copy that is returned, so what was tested is what the handler
        // uses. One number among otherwise valid strings rejects the whole dictionary.
        if (!cf::is<CFStringRef>(entry.key) || !cf::is<CFStringRef>(entry.value)) raiseStatus(kParamErr);
    }
    return dictionary;
}

cf::Ref<CFStringRef> CKAVULCDataManagerMessageHandler::inputKeyword(CFTypeRef field) {
    // The type check comes first, so the converter is never handed an object that is not a string.
    return dataManagerKeyword(inputString(field));
}

OSStatus CKAVULCDataManagerMessageHandler::createCFObject(CFTypeRef* outObject, CFTypeRef object) {
    return statusBoundary([&] {
        if (!outObject) raiseStatus(kParamErr);
        CFTypeRef copy = nullptr;
        if (object) {
            copy = clientCopy(object);
            // A failed copy of an existing object is an error, which keeps it distinct from a null
            // object, stored as NULL with success.
            if (!copy) raiseStatus(kParamErr);
        }
        *outObject = copy;
    });
}

OSStatus CKAVULCDataManagerMessageHandler::releaseCFObject(CFTypeRef object) {
    // Takes the pointer by value and cannot clear the client's field, so each stored output must
    // be released once only.
    if (object) CFRelease(object);
    return kNoErr;
}

bool CKAVULCDataManagerMessageHandler::isContainsItem(CFTypeRef item, CFArrayRef array) {
    // A linear search using the array's own equality callback: with the standard CFType callbacks,
    // two separate strings with the same text match. A null array contains nothing.
    return array && CFArrayContainsValue(array, CFRangeMake(0, CFArrayGetCount(array)), item);
}

cf::Ref<CFStringRef> CKAVULCDataManagerMessageHandler::exportDataKeyword(CFStringRef keyword) {
    // The export direction turns internal keywords into the client's form; the dataManager
    // functions below go the other way, as inputKeyword does for incoming fields.
    return CKAVULCDataManagerKeywordConverter::exportDataKeyword(keyword);
}

cf::Ref<CFStringRef> CKAVULCDataManagerMessageHandler::dataManagerKeyword(CFStringRef keyword) {
    return CKAVULCDataManagerKeywordConverter::dataManagerKeyword(keyword);
}

cf::Ref<CFArrayRef> CKAVULCDataManagerMessageHandler::exportDataKeywrods(CFArrayRef keywords) {
    return CKAVULCDataManagerKeywordConverter::exportDataKeywrods(keywords);
}

cf::Ref<CFArrayRef> CKAVULCDataManagerMessageHandler::dataManagerKeywrords(CFArrayRef keywords) {
    return CKAVULCDataManagerKeywordConverter::dataManagerKeywrords(keywords);
}

cf::Ref<CFDictionaryRef> CKAVULCDataManagerMessageHandler::exportPrintingData(CFDictionaryRef printingData) {
    return CKAVULCDataManagerKeywordConverter::exportPrintingData(printingData);
}

cf::Ref<CFDictionaryRef> CKAVULCDataManagerMessageHandler::dataManagerPrintingData(CFDictionaryRef printingData) {
    return CKAVULCDataManagerKeywordConverter::dataManagerPrintingData(printingData);
}
