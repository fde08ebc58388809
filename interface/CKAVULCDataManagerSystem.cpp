// CKAVULCDataManagerSystem.cpp - the context's state and its members made
// on first use.
#include "interface/CKAVULCDataManagerSystem.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCKTLSupportFramework.hpp"
#include "resources/CKAVULCSystemInfo.hpp"

// Holds the state of one client context and hands out its helper objects. The setters record the
// printer identifier, client kind, ink set and language, and ppdFileTypeContext() gathers most of
// these when a PPD source is opened. The lazy getters create a member on the first call and return
// a borrowed pointer, or null when creation fails. Changing the printer drops the data manager,
// the support framework and the wrapper bundle, while the character-set cache and the other
// settings stay.
CF_DEFINE_TYPE_ID(CKAVULCDataManagerSystem)

CKAVULCDataManagerSystem::CKAVULCDataManagerSystem() : CKAVULCDataManagerSystem(typeID()) {}

CKAVULCDataManagerSystem::CKAVULCDataManagerSystem(CFTypeID typeID) : cf::Object(typeID) { initializeClass(); }

CKAVULCDataManagerSystem::~CKAVULCDataManagerSystem() { cleanUpClass(); }

void CKAVULCDataManagerSystem::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mKTLSupportFrameworkP = nullptr;
    mDataManagerWrapperBundleP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
    mPrinterIDP = nullptr;
    mInkSetP = nullptr;
    // This member has no initializer in the class, so it would be indeterminate without this line.
    mClientInfo = kCKAVULCClientInfoNeutral;
    mSpecifyLanguageCodeP = nullptr;
}

// The data manager goes before the character-set cache it shares.
void CKAVULCDataManagerSystem::cleanUpClass() noexcept {
    mPrinterIDP = nullptr;
    releasePrinterMembers();
    mInkSetP = nullptr;
    mAttributeAnalyzeManagerP = nullptr;
    mSpecifyLanguageCodeP = nullptr;
}

// Shared by setPrinterID and cleanUpClass. Pointers obtained earlier from the getters of these
// three members are borrowed and may dangle afterwards.
void CKAVULCDataManagerSystem::releasePrinterMembers() noexcept {
    mDataManagerP = nullptr;
    mKTLSupportFrameworkP = nullptr;
    mDataManagerWrapperBundleP = nullptr;
}

OSStatus CKAVULCDataManagerSystem::setPrinterID(CFStringRef printerID) {
    // An equal identifier keeps the members; none is never equal.
    const bool samePrinter = mPrinterIDP && printerID && CFEqual(mPrinterIDP.get(), printerID);
    if (!samePrinter) releasePrinterMembers();
    mPrinterIDP = cf::retain(printerID);
    return kNoErr;
}

OSStatus CKAVULCDataManagerSystem::setClientInfo(std::int32_t clientInfo) {
    // A data manager already held is not rebuilt, so set this before the first dataManager() call
    // if the PPD source is to be opened with it.
    mClientInfo = clientInfo;
    return kNoErr;
}

// The setters take the new reference before letting the old one go, so
// handing in the object already held keeps it alive.
OSStatus CKAVULCDataManagerSystem::setInkSet(CFStringRef inkSet) {
    mInkSetP = cf::retain(inkSet);
    return kNoErr;
}

OSStatus CKAVULCDataManagerSystem::setSpecifyLanguageCode(CFStringRef languageCode) {
    mSpecifyLanguageCodeP = cf::retain(languageCode);
    return kNoErr;
}

OSStatus CKAVULCDataManagerSystem::setDataManager(CKAVULCDataManager* dataManager) {
    // With a manager held here, dataManager() skips the factory; null makes its next call build
    // one. A later setPrinterID with a different identifier drops it, so set the printer first.
    mDataManagerP = cf::retain(dataManager);
    return kNoErr;
}

CKAVULCAttributeAnalyzeManager* CKAVULCDataManagerSystem::attributeAnalyzeManager() {
    if (!mAttributeAnalyzeManagerP) {
        statusBoundary([&] { mAttributeAnalyzeManagerP = cf::make<CKAVULCAttributeAnalyzeManager>(); });
    }
    return mAttributeAnalyzeManagerP.get();
}

// A framework that fails to load is not kept, so the next use loads again.
CKAVULCPPDFileTypeContext CKAVULCDataManagerSystem::ppdFileTypeContext() {
    CKAVULCPPDFileTypeContext context;
    context.printerID = cf::retain(printerID());
    context.clientInfo = clientInfo();
    context.specifyLanguageCode = cf::retain(specifyLanguageCode());
    // Goes through the getter, so opening the first PPD source also creates the cache.
    context.attributeAnalyzeManager = cf::retain(attributeAnalyzeManager());
    // Passes the function, not its result, so the language is asked for only when the receiver
    // calls it.
    context.systemLanguageCode = &CKAVULCSystemInfo::systemLanguageCode;
    return context;
}

cf::Ref<CKAVULCPPDFileType*> CKAVULCDataManagerSystem::ppdFileTypeFromPMPrinter() {
    return CKAVULCPPDFileType::ppdFileTypeFromPrinter(ppdFileTypeContext());
}

CKAVULCKTLSupportFramework* CKAVULCDataManagerSystem::kTLSupportFramework() {
    if (!mKTLSupportFrameworkP) {
        statusBoundary([&] {
            cf::Ref<CKAVULCKTLSupportFramework*> framework = cf::make<CKAVULCKTLSupportFramework>();
            // An error raised here leaves the member empty, and the local reference releases the
            // half-ready framework.
            raiseIfError(framework->loadKTLSupportFramework());
            mKTLSupportFrameworkP = std::move(framework);
        });
    }
    return mKTLSupportFrameworkP.get();
}

CKAVULCDataManagerWrapperBundle* CKAVULCDataManagerSystem::dataManagerWrapperBundle() {
    if (!mDataManagerWrapperBundleP) {
        statusBoundary([&] { mDataManagerWrapperBundleP = cf::make<CKAVULCDataManagerWrapperBundle>(); });
    }
    return mDataManagerWrapperBundleP.get();
}
