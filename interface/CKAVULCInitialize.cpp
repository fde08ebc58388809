// CKAVULCInitialize.cpp - the start handlers; the opener's own steps are in
// CKAVULCOpenerInitialize.cpp.
#include "interface/CKAVULCInitialize.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "interface/CKAVULCInitializeMessages.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

namespace {

// A new string with the characters of `string`; NULL gives none.
cf::Ref<CFStringRef> copiedString(CFStringRef string) {
    // A missing string passes through as an empty reference and is no error; kParamErr (-50) is
    // kept for a copy that CoreFoundation could not make.
    if (!string) return nullptr;
    cf::Ref<CFStringRef> copy = cf::adopt(CFStringCreateCopy(kCFAllocatorDefault, string));
    if (!copy) raiseStatus(kParamErr);
    return copy;
}

}  // namespace

// The print dialog's and the converter's starts run this before their own steps, so the printer
// identifier is already set when those steps begin.
OSStatus CKAVULCInitialize::onOperation() {
    return statusBoundary([&] {
        raiseIfError(CKAVULCDataManagerMessageHandler::onOperation());
        // The copy is immutable, so a client that later edits a mutable string does not change the
        // identifier handed on. A NULL identifier reaches setPrinterID as NULL.
        const cf::Ref<CFStringRef> printerID = copiedString(message<CKAVULCInitializeMessage>().printerID);
        raiseIfError(system()->setPrinterID(printerID.get()));
    });
}

// 48 bytes on i386, 64 on x86_64; starts with more fields override this with their own list.
std::uint32_t CKAVULCInitialize::dataStructureSize() const { return CKAVULCStartStructureSize(CKAVULCInitializeFields::kCommon); }

OSStatus CKAVULCInitialize::initializeDataManageSystem() {
    return statusBoundary([&] {
        CKAVULCDataManager* dataManager = system()->dataManager();
        if (!dataManager) raiseStatus(kParamErr);
        cf::Ref<CFMutableDictionaryRef> values;
        raiseIfError(dataManager->defaultDataDictionary(values));
        // There is no dictionary before defaultDataDictionary has filled `values`; set afterwards,
        // "0" replaces any client value the defaults brought along.
        CFDictionarySetValue(values.get(), table_value::text(option_keywords::kQARNClientInfo),
                             table_value::text("0"));
        raiseIfError(dataManager->setDataValues(values.get()));
    });
}

OSStatus CKAVULCPDEInitialize::onOperation() {
    return statusBoundary([&] {
        raiseIfError(CKAVULCInitialize::onOperation());
        raiseIfError(system()->setClientInfo(kCKAVULCClientInfoPDE));
        // Without a record the data manager is built from the queue's PPD on
        // first use.
        if (ppd_file_s* record = message<CKAVULCPDEInitializeMessage>().ppdFile) {
            raiseIfError(initializeDataManagerSystemWithPPDFileType(record));
        }
    });
}

OSStatus CKAVULCPDEInitialize::initializeDataManagerSystemWithPPDFileType(ppd_file_s* record) {
    return statusBoundary([&] {
        const cf::Ref<CKAVULCPPDFileType*> ppdFileType = cf::make<CKAVULCPPDFileType>();
        const cf::Ref<CKAVULCDataManager*> dataManager = cf::make<CKAVULCDataManager>();
        raiseIfError(ppdFileType->setPPDFileType(record, system()->ppdFileTypeContext()));
        // The file type must already hold the record here, because the data manager is set up on
        // it.
        raiseIfError(dataManager->setPPDFileType(ppdFileType.get(), system()));
        // Installed last: an error in the two steps above leaves this block before the context's
        // data manager is replaced, and the new objects go with their references.
        raiseIfError(system()->setDataManager(dataManager.get()));
    });
}

std::uint32_t CKAVULCPDEInitialize::dataStructureSize() const { return CKAVULCStartStructureSize(CKAVULCInitializeFields::kPDE); }

OSStatus CKAVULCConverterInitialize::onOperation() {
    return statusBoundary([&] {
        raiseIfError(CKAVULCInitialize::onOperation());
        // No language leaves the requested one as it was.
        if (CFStringRef language = message<CKAVULCConverterInitializeMessage>().language) {
            // Runs before the client kind is recorded, so a language that fails to copy or to be
            // set ends the start with the identifier set and the converter kind not recorded.
            raiseIfError(system()->setSpecifyLanguageCode(copiedString(language).get()));
        }
        raiseIfError(system()->setClientInfo(kCKAVULCClientInfoConverter));
    });
}

std::uint32_t CKAVULCConverterInitialize::dataStructureSize() const {
    return CKAVULCStartStructureSize(CKAVULCInitializeFields::kConverter);
}

OSStatus CKAVULCConverterInitialize2::onOperation() {
    return statusBoundary([&] {
        // The 1002 start reads `language` through its own, shorter struct; that works on this
        // message because `language` has the same index, and so the same offset, in both field
        // lists.
        raiseIfError(CKAVULCConverterInitialize::onOperation());
        // The ink set itself, not a copy: the system object keeps a reference.
        raiseIfError(system()->setInkSet(message<CKAVULCConverterInitialize2Message>().inkSet));
    });
}

std::uint32_t CKAVULCConverterInitialize2::dataStructureSize() const {
    return CKAVULCStartStructureSize(CKAVULCInitializeFields::kConverter2);
}
