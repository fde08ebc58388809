// CKAVULCDataManagerPrinterStatusSource.cpp - what the printer status store,
// its converter and the printer media converter read of the data manager:
// the plug-in's values, the ranges' choices, the paper types of the paper
// sources and the PPD codes of choices. None of it changes a value.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

cf::Ref<CFStringRef> CKAVULCDataManager::machinePluginValueString(CFStringRef keyword) const {
    cf::Ref<CFStringRef> value;
    statusBoundary([&] {
        CKAVULCMachinePluginType* plugin = machinePluginType();
        if (plugin) value = plugin->valueStringForKeyword(keyword);
    });
    return value;
}

bool CKAVULCDataManager::hasDataRange(CFStringRef keyword) const { return nsDataRangeForKeyword(keyword) != nullptr; }

bool CKAVULCDataManager::isAvailableDataValue(CFStringRef keyword, CFStringRef value) const {
    CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
    return range && value && range->isAvailableDataValue(value);
}

std::int32_t CKAVULCDataManager::paperSourcePaperType(CFStringRef paperSource) const {
    CKAVULCPaperSourceManager* sources = paperSourceManager();
    return sources ? sources->paperType(paperSource) : 0;
}

std::int32_t CKAVULCDataManager::paperSourcePaperType(CFStringRef paperSource, CFStringRef feedSource) const {
    CKAVULCPaperSourceManager* sources = paperSourceManager();
    return sources ? sources->paperType(paperSource, feedSource) : 0;
}

cf::Ref<CFStringRef> CKAVULCDataManager::ppdChoiceCode(CFStringRef keyword, CFStringRef choice) const {
    cf::Ref<CFStringRef> code;
    statusBoundary([&] {
        CKAVULCPPDOptionManager* options = ppdOptionManager();
        CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(keyword) : nullptr;
        CKAVULCPPDChoice* found = option && choice ? option->ppdChoiceForChoice(choice) : nullptr;
        if (found) code = cf::retain(found->code());
    });
    return code;
}
