// CKAVULCDataManagerSetupSources.cpp - the set-up steps that build the
// sources the rest of the set-up reads: the print dialog extension version,
// the common information and connective media records, the driver
// preference, the paper-list function, the own bundle, the paper source
// tables, the machine plug-in and the system data conditions.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "paper/CKAVULCConnectiveMediaSpecInfoManager.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCDriverPreference.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "Support/Settings.hpp"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>

#include <memory>
#include <string_view>

namespace {

// Builds the early members of the data manager, mostly from values of the PPD file. The usual step
// reads its inputs, makes and loads a local object and moves it into the member last, so an error
// raised on the way becomes the returned status and the earlier member stays. Order matters
// because steps read each other's members: the version comes before the paper-list function, the
// common information before the connective media, and the plug-in before the system data
// conditions, whose lines then go back into the plug-in.
bool endsWith(std::u16string_view s, std::string_view suffix) {
    // Has to come first: the sizes are unsigned, so for a shorter name the subtraction below would
    // wrap to a huge offset and substr would throw.
    if (s.size() < suffix.size()) return false;
    std::u16string_view tail = s.substr(s.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // Widening one char at a time matches UTF-16 text only while the suffixes are plain ASCII.
        // Case counts.
        if (tail[i] != static_cast<char16_t>(suffix[i])) return false;
    }
    return true;
}

}  // namespace

// Raises instead of returning a status, so callers belong inside a statusBoundary. The reference
// is borrowed from mPPDFileTypeP and must not outlive it.
CKAVULCPPDFileType& CKAVULCDataManager::requiredPPDFileType() const {
    if (!mPPDFileTypeP) raiseStatus(kParamErr);
    return *mPPDFileTypeP.get();
}

cf::Ref<CFStringRef> CKAVULCDataManager::ppdValueString(const char* keyword) const {
    return requiredPPDFileType().valueStringForKeyword(cf::string(keyword).get());
}

// A successful call that yields no path is raised as kParamErr too, so callers can use the result
// without testing it.
cf::Ref<CFStringRef> CKAVULCDataManager::requiredDriverBasePath() const {
    cf::Ref<CFStringRef> driverBasePath;
    raiseIfError(requiredPPDFileType().driverBasePath(&driverBasePath));
    if (!driverBasePath) raiseStatus(kParamErr);
    return driverBasePath;
}

cf::Ref<CFStringRef> CKAVULCDataManager::machineBundleName() const {
    return ppdValueString(attribute_names::kQARNMachineBundleName);
}

// setupPDEVersion - the version from the plug-in name's suffix; none leaves
// the version as it is.
OSStatus CKAVULCDataManager::setupPDEVersion() {
    return statusBoundary([&] {
        auto value = ppdValueString(attribute_names::kAPDialogExtension);
        if (!value) return;
        // A bundle's path may end in "/": the platform's path rules find its
        // extension all the same.
        auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, value.get(), kCFURLPOSIXPathStyle, false));
        // The suffix sits before the extension: "/a/Name.plugin" becomes "/a/Name", and only then
        // can the end of the text be compared.
        auto stem = cf::adopt(CFURLCreateCopyDeletingPathExtension(nullptr, url.get()));
        if (!stem) return;
        auto path = cf::adopt(CFURLCopyFileSystemPath(stem.get(), kCFURLPOSIXPathStyle));
        // The view owns no characters, so path has to stay in scope until the loop is done.
        std::u16string_view name = cf::view(path.get());
        struct Version {
            const char* suffix;
            std::int32_t version;
        };
        static constexpr Version kVersions[] = {
            {data_manager::kPDEPluginSuffix01, 1},
            {data_manager::kPDEPluginSuffix02, 2},
            {data_manager::kPDEPluginSuffix12, 12},
        };
        // The first matching row wins. A new suffix that is itself the ending of a longer one must
        // stand after the longer one, or it would hide it.
        for (const Version& v : kVersions) {
            if (endsWith(name, v.suffix)) {
                mPDEVersion = v.version;
                return;
            }
        }
    });
}

OSStatus CKAVULCDataManager::setupDataManagerCommonInfo() {
    return statusBoundary([&] {
        auto commonInfo = cf::make<CKAVULCDataManagerCommonInfo>();
        raiseIfError(commonInfo->loadDataManagerCommonInfo());
        mDataManagerCommonInfoP = std::move(commonInfo);
    });
}

OSStatus CKAVULCDataManager::setupConnectiveMediaSpecInfoManager() {
    return statusBoundary([&] {
        auto manager = cf::make<CKAVULCConnectiveMediaSpecInfoManager>();
        // Borrowed from the common information, so setupDataManagerCommonInfo should have run.
        // Without it the manager is set up with null options, and its status decides.
        CFArrayRef options = mDataManagerCommonInfoP ? mDataManagerCommonInfoP->connectiveMediaSpecRangeOptions() : nullptr;
        raiseIfError(manager->setupConnectiveMediaSpecInfo(options));
        mConnectiveMediaSpecInfoManagerP = std::move(manager);
    });
}

// Gives null when no PPD file is held, where ppdValueString would raise kParamErr.
cf::Ref<CFStringRef> CKAVULCDataManager::valueStringForKeyword(CFStringRef keyword) const {
    return mPPDFileTypeP ? mPPDFileTypeP->valueStringForKeyword(keyword) : cf::Ref<CFStringRef>();
}

// setupDriverPreference - the print dialog extension and the opener read the
// PPD in place of the file on newer systems.
OSStatus CKAVULCDataManager::setupDriverPreference() {
    return statusBoundary([&] {
        cf::Ref<CFStringRef> printerPrefID;
        raiseIfError(requiredPPDFileType().printerPrefID(&printerPrefID));
        if (!printerPrefID) raiseStatus(kParamErr);
        CKAVULCDriverPreference::AttributeSource source = nullptr;
        // Both conditions must hold. With mClientInfo 3, for example, source stays null whatever
        // the AppKit version, and the preference is loaded without the PPD.
        bool readsPPD = (mClientInfo == 1 || mClientInfo == 2) &&
                        settings::appKitVersionNumber() >= data_manager::kDriverPreferencePPDAppKitVersion;
        // The data manager answers the PPD's attributes itself: it holds the
        // preference, so it outlives it.
        if (readsPPD) source = this;
        auto preference = cf::make<CKAVULCDriverPreference>();
        raiseIfError(preference->loadDriverPreference(printerPrefID.get(), source));
        mDriverPreferenceP = std::move(preference);
    });
}

// setupPMPrinterCreatePaperInfoListForMenu - only the versions that show the
// printing system's custom papers look the function up.
OSStatus CKAVULCDataManager::setupPMPrinterCreatePaperInfoListForMenu() {
    // Reads what setupPDEVersion stored, so that step has to run first. Version 1, for example,
    // returns kNoErr here and leaves the function pointer untouched.
    if (mPDEVersion != 2 && mPDEVersion != 12) return kNoErr;
    if (settings::appKitVersionNumber() < data_manager::kPaperInfoListAppKitVersion) return kNoErr;
    return statusBoundary([&] {
        // Finds only a bundle already known to this process, and returns it without ownership, so
        // it is not released. A bundle that is not found still counts as success.
        CFBundleRef bundle = CFBundleGetBundleWithIdentifier(cf::string(data_manager::kPrintCoreBundleIdentifier).get());
        if (!bundle) return;
        void* function =
            CFBundleGetFunctionPointerForName(bundle, cf::string(data_manager::kPMPrinterCreatePaperInfoListForMenu).get());
        // A symbol the bundle lacks gives null, which is stored as it is: code that calls through
        // this pointer must test it first.
        mPMPrinterCreatePaperInfoListForMenuP = reinterpret_cast<CKAVULCPMPrinterCreatePaperInfoListForMenuProc>(function);
    });
}

OSStatus CKAVULCDataManager::setupDataManagerWrapperBundle() {
    return statusBoundary([&] { mDataManagerWrapperBundleP = cf::make<CKAVULCDataManagerWrapperBundle>(); });
}

OSStatus CKAVULCDataManager::setupPaperSourceManager() {
    return statusBoundary([&] {
        // The name is passed on as read, even when the PPD has none, and setupData judges it. Only
        // the base path is sure to be set.
        auto bundleName = machineBundleName();
        auto driverBasePath = requiredDriverBasePath();
        auto manager = cf::make<CKAVULCPaperSourceManager>();
        raiseIfError(manager->setupData(bundleName.get(), driverBasePath.get()));
        mPaperSourceManagerP = std::move(manager);
    });
}

OSStatus CKAVULCDataManager::setupMachinePluginType() {
    return statusBoundary([&] {
        auto bundleName = machineBundleName();
        auto driverBasePath = requiredDriverBasePath();
        auto inkSet = inkSetNumber();
        auto plugin = cf::make<CKAVULCMachinePluginType>();
        // The language, ink set and attribute analyzer are handed over as they are at this moment,
        // so mAttributeAnalyzeManagerP has to be in place before this step.
        raiseIfError(plugin->setMachinePluginName(bundleName.get(), driverBasePath.get(), requiredPPDFileType().language(),
                                                  inkSet.get(), mAttributeAnalyzeManagerP.get()));
        mMachinePluginTypeP = std::move(plugin);
    });
}

OSStatus CKAVULCDataManager::setupSystemDataConditionManager(CKAVULCDataManagerSystemFace* system) {
    return statusBoundary([&] {
        if (!system) raiseStatus(kParamErr);
        auto manager = cf::make<CKAVULCSystemDataConditionManager>();
        // The manager receives the plug-in held now. If setupMachinePluginType runs again later,
        // this step must be repeated for the conditions to refer to the new plug-in.
        raiseIfError(manager->setPPDFileType(mPPDFileTypeP.get(), mMachinePluginTypeP.get(), system->clientInfo()));
        mSystemDataConditionManagerP = std::move(manager);
    });
}

OSStatus CKAVULCDataManager::setupMachinePluginTypeAddition() {
    return statusBoundary([&] {
        // Needs both earlier steps: the conditions were set up from the plug-in, and the lines
        // they produce are now added to that same plug-in.
        if (!mMachinePluginTypeP || !mSystemDataConditionManagerP) raiseStatus(kParamErr);
        auto lines = mSystemDataConditionManagerP->systemDataConditionPPDDescriptions();
        // Changes the held plug-in itself instead of swapping in a new one, so the member is the
        // same object whatever the status.
        return mMachinePluginTypeP->addMachinePluginAttributes(lines.get(), nullptr);
    });
}
