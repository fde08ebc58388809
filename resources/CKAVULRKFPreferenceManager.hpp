// CKAVULRKFPreferenceManager.hpp - a disc publisher's utility preferences:
// the publish mode, a type value and three stacker settings that its utility
// records in the queue's PPD. They become the defaults of the publishing
// options, decide the default of the supply stacker's auto item, and give
// the disc type name that the supply stacker's caption names.
#pragma once

#include "resources/CKAVULRKFPreferenceDataSource.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULRKFPreferenceManager : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULRKFPreferenceManager();
    ~CKAVULRKFPreferenceManager() override;

    // The data source is not owned; the data manager keeps it alive while
    // it keeps this manager.
    OSStatus setupDataWithDataManager(CKAVULRKFPreferenceDataSource* dataManager);
    // The preferences become the publishing options' defaults. The argument
    // is handed on and not read.
    OSStatus setupKolbrinCommonInfo(const void* system);

    // Each preference the PPD holds, as a signed 32-bit number under its
    // attribute's name. The argument is not read.
    cf::Ref<CFDictionaryRef> preferencesInDisctinoaryFormat(const void* system) const;
    // The supply stacker's caption with its disc type name filled in; every
    // other caption, and every caption of a model without publish mode, as
    // it is.
    OSStatus proofControlCaptionStringForKolbrin(CFStringRef keyword, CFStringRef choice, CFStringRef caption,
                                                 cf::Ref<CFStringRef>& outCaption) const;
    // Every "%@" of the caption replaced by the disc type name that the
    // publish mode and the stacker choice name (empty for none).
    OSStatus proofSupplyStackerName(CFStringRef choice, CFStringRef caption, cf::Ref<CFStringRef>& outCaption) const;

    // False for the model without publish mode; the model name's read
    // status on failure.
    OSStatus hasPublishMode(bool& hasMode) const;
    // A string's leading integer or a number's value is 0 or 1.
    static bool isBooleanNumber(CFTypeRef value);
    OSStatus isAutoItemOfSupplyStackerEnabled(std::int32_t stacker1, std::int32_t stacker2, bool& isEnabled) const;

    bool publishModeDidLoadCorrectly() const noexcept { return mPublishModeDidLoadCorrectly; }
    CKAVULRKFPreferenceDataSource* dataManager() const noexcept { return mDataManagerP; }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    // The keyword of the disc type option whose current value names the
    // disc type, or none.
    const char* discTypeSourceKeyword(std::int64_t publishMode, std::int64_t stacker) const;

    bool mPublishModeDidLoadCorrectly;
    CKAVULRKFPreferenceDataSource* mDataManagerP;
};
