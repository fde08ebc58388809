// CKAVULCKTLSupportFramework.cpp - loading the maker's I/O support framework
// and calling its entry points. Every object the framework hands back is
// checked for its kind before use: the framework is outside the library.
#include "resources/CKAVULCKTLSupportFramework.hpp"

#include "Support/Settings.hpp"

#include <string>

namespace {

// The byte string the framework takes for a queue name or a name; a string
// that would be cut short by a NUL is refused.
std::string byteString(CFStringRef s) {
    if (!s) raiseStatus(kParamErr);
    std::string bytes = cf::utf8(s);
    // c_str() ends at the first NUL for a C callee: "office", NUL, "b" would arrive as "office"
    // and could name another queue.
    if (bytes.find('\0') != std::string::npos) raiseStatus(kParamErr);
    return bytes;
}

// A name the bundle does not export gives null here without failing the load; required() turns
// that null into -50 when the entry point is first needed.
template <class Proc>
Proc entryPoint(const cf::Ref<CKAVULCCFBundle*>& bundle, const char* name) {
    return reinterpret_cast<Proc>(bundle->functionPointerForName(cf::string(name).get()));
}

// Raises instead of returning a status, so it has to run inside a statusBoundary, as its callers
// do.
template <class Proc>
Proc required(Proc proc) {
    if (!proc) raiseStatus(kParamErr);
    return proc;
}

// Takes over a new object of the framework when it is of the kind P.
template <class P>
cf::Ref<P> adoptOfKind(CFTypeRef object) {
    // Adopting comes before the kind check so that an object of the wrong kind is released when
    // the check raises. The result takes its own reference before held drops the framework's,
    // which leaves the caller with exactly one.
    auto held = cf::adopt(object);
    P typed = cf::as<P>(held.get());
    if (!typed) raiseStatus(kParamErr);
    return cf::retain(typed);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCKTLSupportFramework)

CKAVULCKTLSupportFramework::CKAVULCKTLSupportFramework() : cf::Object(typeID()) { initializeClass(); }

CKAVULCKTLSupportFramework::~CKAVULCKTLSupportFramework() { cleanUpClass(); }

void CKAVULCKTLSupportFramework::initializeClass() noexcept {
    mKTLSupportFrameworkBundleP = nullptr;
    forgetEntryPoints();
}

void CKAVULCKTLSupportFramework::cleanUpClass() noexcept {
    // Unloading answers -50 when nothing is loaded; that is the normal case for an object never
    // loaded, so the status is dropped.
    unloadKTLSupportFramework();
    mKTLSupportFrameworkBundleP = nullptr;
}

// The pointers lead into the framework's code and are worthless once it is unloaded. Null is what
// required() recognises, so a call after an unload answers -50 instead of jumping to a stale
// address.
void CKAVULCKTLSupportFramework::forgetEntryPoints() noexcept {
    mCreateKTLAddressFromQName = nullptr;
    mCreateKTLInfoFromQName = nullptr;
    mChangePPD = nullptr;
    mUTPreferenceDataBase = nullptr;
    mExtension = nullptr;
}

// loadKTLSupportFramework - a failure to open or load leaves the object as
// it was.
OSStatus CKAVULCKTLSupportFramework::loadKTLSupportFramework() {
    return statusBoundary([&] {
        auto path = cf::string(settings::rootedPath(kKTLSupportFrameworkPath));
        auto bundle = CKAVULCCFBundle::bundleWithPath(path.get());
        if (!bundle) raiseStatus(kParamErr);
        // Nothing in the object has changed up to here, so a raise keeps the previous bundle and
        // its entry points usable.
        if (!bundle->isLoaded() && !bundle->load()) raiseStatus(kParamErr);
        // A repeated load may get the same bundle object back; unloading it then would drop the
        // code that was just found loaded.
        if (mKTLSupportFrameworkBundleP && mKTLSupportFrameworkBundleP.get() != bundle.get())
            mKTLSupportFrameworkBundleP->unload();
        mKTLSupportFrameworkBundleP = bundle;
        // All five pointers are assigned anew, null included, so none from a bundle unloaded above
        // survives.
        mCreateKTLAddressFromQName = entryPoint<CreateKTLAddressFromQNameProc>(bundle, kKTLSupportCreateKTLAddressFromQName);
        mCreateKTLInfoFromQName = entryPoint<CreateKTLInfoFromQNameProc>(bundle, kKTLSupportCreateKTLInfoFromQName);
        mChangePPD = entryPoint<ChangePPDProc>(bundle, kKTLSupportChangePPD);
        mUTPreferenceDataBase = entryPoint<UTPreferenceDataBaseProc>(bundle, kKTLSupportUTPreferenceDataBase);
        mExtension = entryPoint<ExtensionProc>(bundle, kKTLSupportExtension);
    });
}

OSStatus CKAVULCKTLSupportFramework::unloadKTLSupportFramework() {
    if (!mKTLSupportFrameworkBundleP) return kParamErr;
    // Pointers go first and the bundle reference last: unload() still needs the bundle, and no
    // entry point may outlive the code.
    forgetEntryPoints();
    mKTLSupportFrameworkBundleP->unload();
    mKTLSupportFrameworkBundleP = nullptr;
    return kNoErr;
}

OSStatus CKAVULCKTLSupportFramework::kTLAddressFromQName(CFStringRef queueName, cf::Ref<CFDataRef>& ioAddress) const {
    return statusBoundary([&] {
        auto create = required(mCreateKTLAddressFromQName);
        std::string queue = byteString(queueName);
        auto address = adoptOfKind<CFDataRef>(create(queue.c_str()));
        // The framework's own object is released with address; the caller gets an immutable copy.
        // ioAddress is assigned only here, so a failure leaves it as it was.
        ioAddress = cf::adopt(CFDataCreateCopy(nullptr, address.get()));
    });
}

OSStatus CKAVULCKTLSupportFramework::kTLInfoFromQName(CFStringRef queueName, SInt32 key, const char* param,
                                                      cf::Ref<CFPropertyListRef>& ioInfo) const {
    return statusBoundary([&] {
        auto create = required(mCreateKTLInfoFromQName);
        std::string queue = byteString(queueName);
        auto info = cf::adopt(create(queue.c_str(), static_cast<long>(key), param));
        // Only a null answer is refused. The kind depends on the key, so the caller has to check
        // it before use.
        if (!info) raiseStatus(kParamErr);
        ioInfo = std::move(info);
    });
}

OSStatus CKAVULCKTLSupportFramework::changePPD(SInt32 first, CFStringRef queueName, CFStringRef name,
                                               SInt32 param) const {
    return statusBoundary([&] {
        auto change = required(mChangePPD);
        std::string queue = byteString(queueName);
        std::string text = byteString(name);
        // Both strings are locals and their pointers hold only for this call. The framework's
        // status becomes the result unchanged.
        return change(static_cast<long>(first), queue.c_str(), text.c_str(), static_cast<long>(param));
    });
}

// utPreferenceDataBase - the framework always gets places of its own for the
// three answers; what it made is released on every path.
OSStatus CKAVULCKTLSupportFramework::utPreferenceDataBase(CFTypeRef object, SInt32* index,
                                                          cf::Ref<CFStringRef>* printerURI,
                                                          Boolean* isNewFileID) const {
    return statusBoundary([&] {
        auto database = required(mUTPreferenceDataBase);
        CFNumberRef number = nullptr;
        CFStringRef uri = nullptr;
        Boolean isNew = 0;
        OSStatus status = database(object, &number, &uri, &isNew);
        // Both answers are adopted before the status is looked at, since a failing call may still
        // have made one of them.
        auto numberHolder = cf::adopt(static_cast<CFTypeRef>(number));
        auto uriHolder = cf::adopt(static_cast<CFTypeRef>(uri));
        raiseIfError(status);
        if (index) {
            SInt32 value = 0;
            // An answer that is no number gives index 0 and no failure.
            if (auto n = cf::as<CFNumberRef>(numberHolder.get())) CFNumberGetValue(n, kCFNumberSInt32Type, &value);
            *index = value;
        }
        if (printerURI) {
            auto s = cf::as<CFStringRef>(uriHolder.get());
            // A missing URI fails only a caller that asked for it. By then index has been written,
            // while isNewFileID is still untouched.
            if (!s) raiseStatus(kParamErr);
            *printerURI = cf::adopt(CFStringCreateCopy(nullptr, s));
        }
        if (isNewFileID) *isNewFileID = isNew;
    });
}

OSStatus CKAVULCKTLSupportFramework::extension(SInt32 selector, void* param) const {
    // The selector decides which block param must point to, and nothing here checks the match. An
    // object the framework puts into the block belongs to the caller, who has to adopt it.
    return statusBoundary([&] { return required(mExtension)(static_cast<long>(selector), param); });
}

OSStatus CKAVULCKTLSupportFramework::printerAddressFromQName(CFStringRef queueName, CFPropertyListRef xIOAttribute,
                                                             cf::Ref<CFDataRef>& printerAddress) const {
    return statusBoundary([&] {
        cf::Ref<CFDataRef> address;
        // The address lookup has its own boundary and returns a status; raising it again stops the
        // second step and hands the first failure on.
        raiseIfError(kTLAddressFromQName(queueName, address));
        raiseIfError(printerAddressFromKTLAddress(address.get(), xIOAttribute, printerAddress));
    });
}

OSStatus CKAVULCKTLSupportFramework::portNameFromQName(CFStringRef queueName, cf::Ref<CFStringRef>& portName) const {
    return statusBoundary([&] {
        cf::Ref<CFDataRef> address;
        raiseIfError(kTLAddressFromQName(queueName, address));
        raiseIfError(portNameFromKTLAddress(address.get(), portName));
    });
}

// printerAddressFromKTLAddress - a success without an address is taken as a
// failure, as for the port name.
OSStatus CKAVULCKTLSupportFramework::printerAddressFromKTLAddress(CFDataRef ktlAddress, CFPropertyListRef xIOAttribute,
                                                                  cf::Ref<CFDataRef>& printerAddress) const {
    return statusBoundary([&] {
        PrinterAddressBlock block{ktlAddress, xIOAttribute, nullptr};
        OSStatus status = extension(kKTLExtensionPrinterAddress, &block);
        // The answer is held as a plain CFTypeRef, since the field's declared type is only the
        // framework's promise, and it is held before the status check so that a failing call leaks
        // nothing.
        auto answer = cf::adopt(static_cast<CFTypeRef>(block.printerAddress));
        raiseIfError(status);
        auto data = cf::as<CFDataRef>(answer.get());
        if (!data) raiseStatus(kParamErr);
        printerAddress = cf::adopt(CFDataCreateCopy(nullptr, data));
    });
}

OSStatus CKAVULCKTLSupportFramework::portNameFromKTLAddress(CFDataRef ktlAddress, cf::Ref<CFStringRef>& portName) const {
    return statusBoundary([&] {
        // The null start value makes an answer the framework never wrote recognisable after the
        // call.
        PortNameBlock block{ktlAddress, nullptr};
        OSStatus status = extension(kKTLExtensionPortName, &block);
        auto answer = cf::adopt(block.portName);
        raiseIfError(status);
        auto name = cf::as<CFStringRef>(answer.get());
        if (!name) raiseStatus(kParamErr);
        // The copy keeps the port name fixed even if the framework answered with a mutable string;
        // its original is released with answer.
        portName = cf::adopt(CFStringCreateCopy(nullptr, name));
    });
}
