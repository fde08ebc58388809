// CKAVULCDataManagerSystem.hpp - the system object of one client context:
// what the context knows of its client and printer, its members made on
// first use, and the message switch that makes one handler per call. The
// entry point keeps it in the structure's context handle, which owns one
// reference; a call's handler holds another for the call.
#pragma once

#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "resources/CKAVULCClientInfo.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

// The setting engine's data manager of one queue.
class CKAVULCDataManager;
class CKAVULCAttributeAnalyzeManager;
class CKAVULCDataManagerWrapperBundle;
class CKAVULCCommandData;
class CKAVULCCommandSpec;
class CKAVULCConvertTable;
class CKAVULCDriverPreference;
class CKAVULCKTLSupportFramework;
class CKAVULCMachinePluginType;
class CKAVULCPPDFileType;
class CKAVULCSupportPrintersList;
struct CKAVULCPPDFileTypeContext;

class CKAVULCDataManagerSystem : public cf::Object, public CKAVULCDataManagerSystemFace {
public:
    static CFTypeID typeID();

    CKAVULCDataManagerSystem();
    ~CKAVULCDataManagerSystem() override;

    // The message switch: the low 31 bits pick the handler class, bit 31 its
    // release operation. -50 for a number without a handler.
    virtual OSStatus onDataManagerMessage(std::uint32_t message, void* data, void* param);

    // Dispatch operations, one per operation message.
    OSStatus onDataManagerTerminate(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetMachineAttribute(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetAvailableOptions(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetAvailablePPDOptions(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPrintingData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPrinterStatusData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDoubleValueByMeasurementUnit(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetRKFPreferences(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDefaultPrintingData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDefaultData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerLoadGlobalData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSaveGlobalData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerLoadDriverPrefData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSetPrintingData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSetData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetChangedOptions(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetConditionDatas(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSetDoubleValueByMeasurementUnit(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDataRange(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetAllDataRange(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetMediaSpecRange(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDeviceAllDataRange(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPageSizeSpecRange(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDoubleValueRange(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDoubleValueRangeByMeasurementUnit(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetLocalizeInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetLocalizeString(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetHierarchizedMenuInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetCurrentCupsLanguageAndMarket(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetConditionInfoOption(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDefiniteOptionDataInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPaperSizeInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSetPaperSizeInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerIsCustomPaper(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetScalingFactor(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetCustomPaperInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPhysicalPaperSizeInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetOSPaperNameInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSetPaperSizeWithUpdateRecommendPaperSource(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetOutputPaperSizeInfo(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerSetPaperSizeWithUpdateRecommendPaperSourceV2(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetCustomPaperInfoV2(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPaperIntoReverse(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetMinimumCutInterval(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPrintingPaperSourceData(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPresetKeywordOptions(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetPresetDatas(void* data, void* param, bool isReleaseData);
    OSStatus onDataManagerGetDataValueCode(void* data, void* param, bool isReleaseData);
    OSStatus onSetPrinterStatusData(void* data, void* param, bool isReleaseData);
    OSStatus onGetPrinterStatusDataInfo(void* data, void* param, bool isReleaseData);
    OSStatus onGetOriginalPaperSourceData(void* data, void* param, bool isReleaseData);
    OSStatus onGetOriginalPaperSource(void* data, void* param, bool isReleaseData);
    OSStatus onGetGroupedMediaData(void* data, void* param, bool isReleaseData);

    // Keeps the identifier; a different one (or none) drops the members
    // bound to the printer.
    OSStatus setPrinterID(CFStringRef printerID);
    CFStringRef printerID() const noexcept override { return mPrinterIDP.get(); }
    std::int32_t clientInfo() const noexcept override { return mClientInfo; }
    OSStatus setClientInfo(std::int32_t clientInfo);
    CFStringRef inkSet() const noexcept override { return mInkSetP.get(); }
    OSStatus setInkSet(CFStringRef inkSet);
    OSStatus setSpecifyLanguageCode(CFStringRef languageCode);
    CFStringRef specifyLanguageCode() const noexcept { return mSpecifyLanguageCodeP.get(); }

    OSStatus setDataManager(CKAVULCDataManager* dataManager);
    // The held data manager, else one built by the factory and kept when it
    // sets up; none when it does not, and the next call tries again.
    virtual CKAVULCDataManager* dataManager();

    // Builds a context's data manager; none when it cannot be set up.
    using DataManagerFactory = cf::Ref<CKAVULCDataManager*> (*)(CKAVULCDataManagerSystem& system);
    // Puts a factory in place (none: the production one) and answers the
    // previous one. Tests replace it; the product never does.
    static DataManagerFactory setDataManagerFactory(DataManagerFactory factory) noexcept;
    // The production factory: set-up on the queue's PPD.
    static cf::Ref<CKAVULCDataManager*> makeDataManagerFromPMPrinter(CKAVULCDataManagerSystem& system);

    // The data manager's members of the same name; none without one.
    CKAVULCDriverPreference* driverPreference();
    CKAVULCSupportPrintersList* supportPrintersList();
    CKAVULCConvertTable* convertTable();
    CKAVULCCommandData* commandData();
    CKAVULCCommandSpec* commandSpec();
    CKAVULCPPDFileType* ppdFileType();
    CKAVULCMachinePluginType* machinePluginType();

    // A new PPD source for the printer identifier, fetched from the printing
    // system by queue name (in the requested language when one is set); none
    // when it cannot be opened. Not held: it lives on only where it is kept.
    cf::Ref<CKAVULCPPDFileType*> ppdFileTypeFromPMPrinter();
    // What a PPD source opened for this context needs of it: printer
    // identifier, client kind, requested language, the context's cache.
    CKAVULCPPDFileTypeContext ppdFileTypeContext();

    // The maker's I/O support framework, loaded on first use; none while it
    // cannot be loaded, and the next call tries again.
    CKAVULCKTLSupportFramework* kTLSupportFramework();
    // The library's own bundle, made on first use.
    CKAVULCDataManagerWrapperBundle* dataManagerWrapperBundle();
    // The context's character-set cache, made on first use and kept for the
    // context's whole life; none only when it cannot be made.
    CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() override;

protected:
    explicit CKAVULCDataManagerSystem(CFTypeID typeID);

    // The data manager held now, without building one.
    CKAVULCDataManager* heldDataManager() const noexcept { return mDataManagerP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    void releasePrinterMembers() noexcept;

    cf::Ref<CKAVULCDataManager*> mDataManagerP;
    cf::Ref<CKAVULCKTLSupportFramework*> mKTLSupportFrameworkP;
    cf::Ref<CKAVULCDataManagerWrapperBundle*> mDataManagerWrapperBundleP;
    cf::Ref<CKAVULCAttributeAnalyzeManager*> mAttributeAnalyzeManagerP;
    cf::Ref<CFStringRef> mPrinterIDP;
    cf::Ref<CFStringRef> mInkSetP;
    std::int32_t mClientInfo;
    cf::Ref<CFStringRef> mSpecifyLanguageCodeP;
};
