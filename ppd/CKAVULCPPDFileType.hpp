// CKAVULCPPDFileType.hpp - the attribute data source over the PPD file of
// one print queue, read through libcups: how it comes to hold a PPD record
// (by queue name, by path, or the host's own record), the localized twin
// opened in the chosen language, the language choice, the attribute
// primitives over the record, the record readers of the option model, and
// the printer facts read from the PPD.
#pragma once

#include "ppd/CKAVULCAttributeDataType.hpp"
#include "resources/CKAVULCClientInfo.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cups/ppd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class CKAVULCAttributeAnalyzeManager;
class CKAVULCPPDGroup;
class CKAVULCPPDICCProfileAttributeManager;
class CKAVULCPPDPageSize;
class CKAVULCPPDPageSizeManager;
class CKAVULCPPDUIConstraint;
class CKAVULCPPDUIConstraintManager;

// What the language choice needs of the driver's language conversion table.
class CKAVULCPPDLanguageConverter {
public:
    virtual ~CKAVULCPPDLanguageConverter() = default;
    // Makes and loads the table: 0, -50 when it cannot be made, else the
    // load's status.
    virtual OSStatus loadConvertLanguage() = 0;
    // One code through the table, keys compared without regard to case;
    // the code itself when the table has no entry.
    virtual cf::Ref<CFStringRef> convertLanguageWithCaseInsensitiveFrom(CFStringRef code) = 0;
    // Every code through the table with exact keys, in order.
    virtual cf::Ref<CFArrayRef> convertLanguagesArrayFrom(CFArrayRef codes) = 0;
};

// What opening a PPD needs of the client context (the system object): its
// printer identifier (the queue name), client kind, the language a converter
// asked for, the context's character-set cache and the language table.
struct CKAVULCPPDFileTypeContext {
    cf::Ref<CFStringRef> printerID;
    std::int32_t clientInfo = 0;
    cf::Ref<CFStringRef> specifyLanguageCode;
    cf::Ref<CKAVULCAttributeAnalyzeManager*> attributeAnalyzeManager;
    // None: the table of the library's own bundle.
    std::shared_ptr<CKAVULCPPDLanguageConverter> languageConverter;
    // Works out the running application's language. Asked only below AppKit
    // 949, so that an open pays nothing for it otherwise; none: no language.
    OSStatus (*systemLanguageCode)(cf::Ref<CFStringRef>& code) = nullptr;
};

// From this AppKit version on, the application's own language is not asked.
inline constexpr double kCKAVULCPPDApplicationLanguageAppKitVersion = 949.0;
// From this AppKit version on, a requested language opens a localized twin.
inline constexpr double kCKAVULCPPDLocalizedTwinAppKitVersion = 1187.0;

class CKAVULCPPDFileType : public CKAVULCAttributeDataType {
public:
    using CKAVULCAttributeDataType::attributeCountForKeyword;
    using CKAVULCAttributeDataType::attributeForKeyword;

    static CFTypeID typeID();

    // ---- InitializeCleanupMethod
    CKAVULCPPDFileType();
    ~CKAVULCPPDFileType() override;
    // The combined initialisers: a new source, or none when opening fails.
    static cf::Ref<CKAVULCPPDFileType*> initWithPPDFileName(CFStringRef queueName,
                                                           const CKAVULCPPDFileTypeContext& context);
    static cf::Ref<CKAVULCPPDFileType*> initWithPPDFilePath(CFStringRef path, const CKAVULCPPDFileTypeContext& context);
    static cf::Ref<CKAVULCPPDFileType*> initWithPPDFilePath(CFStringRef path, CFStringRef language,
                                                           const CKAVULCPPDFileTypeContext& context);
    static cf::Ref<CKAVULCPPDFileType*> initWithPPDFileType(ppd_file_t* record,
                                                           const CKAVULCPPDFileTypeContext& context);
    // The source the system object's data manager is built from: the queue
    // named by the context's printer identifier; the status on failure.
    static cf::Ref<CKAVULCPPDFileType*> ppdFileTypeFromPrinter(const CKAVULCPPDFileTypeContext& context,
                                                              OSStatus* status = nullptr);

    // ---- PPDFileOpenMethod
    OSStatus setPPDFileName(CFStringRef queueName, const CKAVULCPPDFileTypeContext& context);
    OSStatus setPPDFilePath(CFStringRef path, const CKAVULCPPDFileTypeContext& context);
    OSStatus setPPDFileType(ppd_file_t* record, const CKAVULCPPDFileTypeContext& context);
    OSStatus setPPDFilePath(CFStringRef path, CFStringRef language, const CKAVULCPPDFileTypeContext& context);
    OSStatus setGZippedPPDFilePath(CFStringRef path, const CKAVULCPPDFileTypeContext& context);
    OSStatus setPPDData(CFDataRef data, const CKAVULCPPDFileTypeContext& context);
    OSStatus openPPD(CFStringRef path);
    OSStatus openPPDWithFile(FILE* file);
    OSStatus closePPD();
    cf::Ref<CFStringRef> printerPPDFileForName(CFStringRef queueName);
    OSStatus unlinkPrinterPPDFile(CFStringRef path);
    OSStatus setupLocalizedAttributeDataType(CFStringRef path, const CKAVULCPPDFileTypeContext& context);

    // ---- PPDLanguageMethod
    OSStatus setupLauguage(CFStringRef code, const CKAVULCPPDFileTypeContext& context);
    cf::Ref<CFStringRef> matchingLanguageFromCUPSLangDefault(CFStringRef code,
                                                             const CKAVULCPPDFileTypeContext& context);
    cf::Ref<CFStringRef> matchingLauguageTypeInCUPSLanguages(CFStringRef code,
                                                             const CKAVULCPPDFileTypeContext& context);
    OSStatus appleLanguagesCodeArray(cf::Ref<CFArrayRef>* codes, const CKAVULCPPDFileTypeContext& context);
    // Only before AppKit 949.0: the application's language through the table.
    OSStatus applicationLanguageCode(cf::Ref<CFStringRef>* code, const CKAVULCPPDFileTypeContext& context);

    // ---- attribute primitives over the record (never the twin's)
    OSStatus attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                     cf::Ref<CKAVULCPPDAttribute*>* attribute) override;
    OSStatus attributeCountForKeyword(CFStringRef keyword, std::uint32_t* count) override;
    OSStatus attributeForKeyword(CFStringRef keyword, CFStringRef specifier, cf::Ref<CKAVULCPPDAttribute*>* attribute);

    // ---- managers: the fifteen common ones, then the three of a PPD
    OSStatus setupAttributeManagers() override;
    OSStatus setupPPDICCProfileAttributeManager();
    OSStatus setupUIConstraintManager();
    OSStatus setupPageSizeManager();
    CKAVULCPPDICCProfileAttributeManager* ppdICCProfileAttributeManager() const;
    CKAVULCPPDUIConstraintManager* ppdUIConstraintManager() const;
    CKAVULCPPDPageSizeManager* ppdPageSizeManager() const;

    // ---- record counts and readers (always this source's own record)
    std::int32_t groupCount() const;
    std::int32_t pageSizeCount() const;
    std::int32_t uiConstraintCount() const;
    OSStatus groupDataAtIndex(std::uint32_t index, cf::Ref<CKAVULCPPDGroup*>* group);
    OSStatus pageSizeDataAtIndex(std::uint32_t index, cf::Ref<CKAVULCPPDPageSize*>* pageSize);
    OSStatus uiConstraintDataAtIndex(std::uint32_t index, cf::Ref<CKAVULCPPDUIConstraint*>* uiConstraint);

    // ---- printer facts
    OSStatus modelName(cf::Ref<CFStringRef>* name);
    OSStatus manufacturer(cf::Ref<CFStringRef>* name);
    OSStatus deviceID(cf::Ref<CFStringRef>* deviceID);
    OSStatus printerPrefID(cf::Ref<CFStringRef>* prefID);
    OSStatus addressType(cf::Ref<CFStringRef>* addressType);
    OSStatus driverBasePath(cf::Ref<CFStringRef>* path);
    OSStatus defaultInkSet(cf::Ref<CFStringRef>* inkSet);
    OSStatus utilityName(cf::Ref<CFStringRef>* name);
    OSStatus driverSystemBitData(std::uint64_t* mask);
    OSStatus isSupportCustomPaper(bool* isSupport);
    OSStatus customMaxWidth(double* width, double* height);
    OSStatus customMinWidth(double* width, double* height);
    float customMaxWidth() const;
    float customMaxHeight() const;
    float customMinWidth() const;
    float customMinHeight() const;
    OSStatus installableOptions(cf::Ref<CFArrayRef>* keywords);

    // ---- AccessorMethod
    ppd_file_t* ppdFileType() const { return mPPDFileTypeP; }
    bool isOwner() const { return mIsOwner; }
    CKAVULCPPDFileType* localizedPPDFileType() const;

protected:
    cf::Ref<CKAVULCPPDOptionManager*> makePPDOptionManager() override;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    // The record's attributes of one name (libcups' own case-insensitive
    // match), in the record's order; empty when there are none.
    std::span<ppd_attr_t* const> recordAttributes(CFStringRef keyword);
    void buildAttributeIndex();
    cf::Ref<CKAVULCPPDAttribute*> makeAttribute(CFStringRef keyword, ppd_attr_t* record) const;
    OSStatus takeAttributeAnalyzeManager(const CKAVULCPPDFileTypeContext& context);
    OSStatus finishOpening(const CKAVULCPPDFileTypeContext& context);
    OSStatus requiredValue(const char* name, cf::Ref<CFStringRef>* value);
    static std::shared_ptr<CKAVULCPPDLanguageConverter> languageTable(const CKAVULCPPDFileTypeContext& context);

    ppd_file_t* mPPDFileTypeP = nullptr;
    bool mIsOwner = false;
    cf::Ref<CKAVULCPPDICCProfileAttributeManager*> mPPDICCProfileAttributeManagerP;
    cf::Ref<CKAVULCPPDUIConstraintManager*> mPPDUIConstraintManagerP;
    cf::Ref<CKAVULCPPDPageSizeManager*> mPPDPageSizeManagerP;
    // The record's attributes grouped by name without regard to case, the
    // record's order kept within a name, and a table of the names; made on
    // the first look-up.
    struct AttributeSlot {
        std::uint64_t hash = 0;
        std::uint32_t first = 0;
        std::uint32_t size = 0;  // 0: a free slot
    };
    std::vector<ppd_attr_t*> mAttributeIndex;
    std::vector<AttributeSlot> mAttributeSlots;
};
