// CKAVULCGetHierarchizedMenuInfo.cpp - handler of message 3602.
#include "handlers/CKAVULCGetHierarchizedMenuInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttributeManager.hpp"

namespace {
// Every menu starts at the option's item of choice "0".
constexpr char kMenuRootChoice[] = "0";
}  // namespace

// Only the plug-in describes menus; a PPD's menu lines are not read.
OSStatus CKAVULCGetHierarchizedMenuInfo::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetHierarchizedMenuInfoMessage>();
        CFStringRef keyword = inputString(fields.keyword);
        if (!keyword) raiseStatus(kParamErr);
        CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCMachinePluginType* plugin = dataManager.machinePluginType();
        auto* menus = plugin ? dynamic_cast<CKAVULCPPDHierarchizedMenuInfoAttributeManager*>(
                                   plugin->ppdHierarchizedMenuInfoAttributeManager())
                             : nullptr;
        CKAVULCLocalizeManager* localizeManager = dataManager.localizeManager();
        if (!menus || !localizeManager) raiseStatus(kParamErr);
        cf::Ref<CFMutableDictionaryRef> menu;
        raiseIfError(menus->hierarchizedMenuInfoForKeyword(dataManagerKeyword(keyword).get(),
                                                           table_value::text(kMenuRootChoice), localizeManager, &menu));
        if (!menu) raiseStatus(kParamErr);
        // The printer's automatic media and the user media adjust the tree;
        // what they answer does not decide the message.
        if (CKAVULCPaperSettingsDecisioner* decisioner = dataManager.paperSettingsDecisioner())
            (void)decisioner->checkMediaAutoMenu(menu.get());
        if (CKAVULCUserMediaCoordinator* coordinator = dataManager.userMediaCoordinator())
            (void)coordinator->checkCustomMediaMenu(menu.get());
        storeOutput(fields.menu, menu.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetHierarchizedMenuInfo::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetHierarchizedMenuInfoMessage>().menu);
}

std::uint32_t CKAVULCGetHierarchizedMenuInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
