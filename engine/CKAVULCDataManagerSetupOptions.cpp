// CKAVULCDataManagerSetupOptions.cpp - the merged option list of the PPD and
// the machine plug-in with its preset defaults, the supported-printer list
// and the per-device global setting that the merged options decide.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCSupportPrintersList.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCRuleTypedAccess.hpp"

namespace {

// A source's own options; empty for a source without an option list.
const CKAVULCPPDOptionManager::OptionList& ownOptions(CKAVULCAttributeDataType* source) {
    static const CKAVULCPPDOptionManager::OptionList kNone;
    CKAVULCPPDOptionManager* manager = source ? source->ppdOptionManager() : nullptr;
    return manager ? manager->ppdOptions() : kNone;
}

// The PPD group of installable options, from the PPD's own option list: the
// merged list keeps none.
CFArrayRef installableOptionsOf(CKAVULCPPDFileType& ppdFileType) {
    CKAVULCPPDOptionManager* manager = ppdFileType.ppdOptionManager();
    return manager ? manager->installableOptions() : nullptr;
}


// What the global setting reads of a data manager being set up: the
// plug-in's list of global options, a fresh common information table, the
// PPD's installable options and the merged options. Lives for one call.
class GlobalSettingOptionSource final : public CKAVULCGlobalSettingOptionSource {
public:
    GlobalSettingOptionSource(CKAVULCPPDFileType& ppdFileType, CKAVULCMachinePluginType* machinePluginType,
                              CKAVULCPPDOptionManager* mergedOptions)
        : mPPDFileType(ppdFileType), mMachinePluginType(machinePluginType), mMergedOptions(mergedOptions) {}

    OSStatus machinePluginGlobalSettingKeywords(bool& hasAttribute, cf::Ref<CFArrayRef>& keywords) const override {
        return statusBoundary([&] {
            hasAttribute = false;
            keywords = nullptr;
            if (!mMachinePluginType) return;
            auto attribute = mMachinePluginType->attributeForKeyword(cf::string(global_setting::kQARNGlobalSettingInfo).get());
            if (!attribute) return;
            hasAttribute = true;
            CFStringRef value = attribute->valueString();
            cf::Ref<CFMutableArrayRef> list;
            raiseIfError(attribute->keywordsFromString(value, CFRangeMake(0, value ? CFStringGetLength(value) : 0), &list));
            keywords = std::move(list);
        });
    }

    OSStatus commonInfoGlobalSettingOptions(cf::Ref<CFArrayRef>& options) const override {
        return statusBoundary([&] {
            auto commonInfo = cf::make<CKAVULCDataManagerCommonInfo>();
            raiseIfError(commonInfo->loadDataManagerCommonInfo());
            options = cf::retain(commonInfo->globalSettingOptions());
        });
    }

    cf::Ref<CFArrayRef> installableOptions() const override { return cf::retain(installableOptionsOf(mPPDFileType)); }

    cf::Ref<CFStringRef> optionKeywordForKeyword(CFStringRef keyword) const override {
        CKAVULCPPDOption* option = mMergedOptions && keyword ? mMergedOptions->ppdOptionForKeyword(keyword) : nullptr;
        return option ? cf::retain(option->keyword()) : nullptr;
    }

private:
    CKAVULCPPDFileType& mPPDFileType;
    CKAVULCMachinePluginType* mMachinePluginType;
    CKAVULCPPDOptionManager* mMergedOptions;
};

}  // namespace

// setupPPDOptionManager - the merge: the PPD's options hide the plug-in's of
// the same keyword, unsupported ones are left out, then the defaults of the
// preset "QARNDefault", the output paper's custom choices and the default
// rules. The member changes only when all of it succeeded.
OSStatus CKAVULCDataManager::setupPPDOptionManager() {
    return statusBoundary([&] {
        CKAVULCPPDFileType& ppd = requiredPPDFileType();
        auto merged = cf::make<CKAVULCPPDOptionManager>();
        raiseIfError(merged->setupPPDOptionsEmpty());

        cf::Ref<CFArrayRef> unsupported;
        if (mSystemDataConditionManagerP) unsupported = mSystemDataConditionManagerP->unsupportOptionSystemDataConditionOptions();
        raiseIfError(merged->addPPDOptions(ownOptions(&ppd), unsupported.get()));
        raiseIfError(merged->addPPDOptions(ownOptions(mMachinePluginTypeP.get()), unsupported.get()));

        auto* presets = mMachinePluginTypeP
                            ? dynamic_cast<CKAVULCPPDPresetAttributeManager*>(mMachinePluginTypeP->ppdPresetAttributeManager())
                            : nullptr;
        CKAVULCPPDPresetAttribute* preset =
            presets ? presets->ppdPresetAttributeToPresetKeyword(cf::string(attribute_names::kQARNDefault).get(), nullptr)
                    : nullptr;
        if (preset) {
            auto choices = preset->presetDictionary();
            CFArrayRef installable = installableOptionsOf(ppd);
            for (const auto& option : merged->ppdOptions()) {
                CFStringRef keyword = option->keyword();
                CFStringRef choice = cf::get<CFStringRef>(choices.get(), keyword);
                if (!choice || cf::containsString(installable, keyword)) continue;
                raiseIfError(option->updateDefaultChoice(choice));
            }
        }

        // The custom choices are an addition: the merge goes on without them.
        (void)mServices.paperModel->setupOutputCustomPapers(*this, merged.get());
        raiseIfError(updateDefaultChoice(merged.get()));
        mPPDOptionManagerP = std::move(merged);
    });
}

OSStatus CKAVULCDataManager::setupSupportPrintersList() {
    return statusBoundary([&] {
        CKAVULCPPDFileType& ppd = requiredPPDFileType();
        cf::Ref<CFStringRef> deviceID;
        raiseIfError(ppd.deviceID(&deviceID));
        auto driverBasePath = requiredDriverBasePath();
        auto bundleName = ppdValueString(attribute_names::kQARNSupportPrintersBundleName);
        auto list = cf::make<CKAVULCSupportPrintersList>();
        raiseIfError(list->loadSupportPrintersList(deviceID.get(), driverBasePath.get(), bundleName.get()));
        mSupportPrintersListP = std::move(list);
    });
}

// setupGlobalSetting - only the print dialog extension and the opener keep
// per-device settings.
OSStatus CKAVULCDataManager::setupGlobalSetting() {
    if (mClientInfo != 1 && mClientInfo != 2) return kNoErr;
    return statusBoundary([&] {
        CKAVULCPPDFileType& ppd = requiredPPDFileType();
        cf::Ref<CFStringRef> deviceID;
        raiseIfError(ppd.deviceID(&deviceID));
        if (!deviceID) raiseStatus(kParamErr);
        auto setting = cf::make<CKAVULCGlobalSetting>();
        GlobalSettingOptionSource source(ppd, mMachinePluginTypeP.get(), mPPDOptionManagerP.get());
        raiseIfError(setting->setupGlobalSettingSupportOptions(&source));
        raiseIfError(setting->loadGlobalSetting(deviceID.get()));
        mGlobalSettingP = std::move(setting);
    });
}
