// CKAVULCDataManagerCustomPaperList.cpp - the user's custom papers of the
// printing system, for the data manager's client and printer.
#include "engine/CKAVULCDataManager.hpp"

#include "paper/CKAVULCCustomPaperList.hpp"

// Answers the user's custom papers by passing the work on to the custom_paper_list functions. Only
// the first method depends on this object: it reads the PDE version, printer ID and paper list at
// the moment of the call. The other two work from their arguments alone.
OSStatus CKAVULCDataManager::customPaperInfoDictionary(cf::Ref<CFMutableDictionaryRef>& customPaperInfo) {
    const custom_paper_list::Source source{pdeVersion(), printerID(), pmPrinterCreatePaperInfoListForMenu()};
    return custom_paper_list::customPaperInfoDictionary(source, &customPaperInfo);
}

OSStatus CKAVULCDataManager::addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(CFArrayRef menuItems,
                                                                                 CFMutableDictionaryRef customPaperInfo) {
    // The entries go into the caller's own dictionary, which stays the caller's.
    return custom_paper_list::addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(menuItems, customPaperInfo);
}

OSStatus CKAVULCDataManager::customPaperInfoFromPMPaperInfoMenuItem(CFTypeRef menuItem,
                                                                   cf::Ref<CFMutableDictionaryRef>& customPaperInfo) {
    // A menu item that is no dictionary is passed on as null.
    return custom_paper_list::customPaperInfoFromPMPaperInfoMenuItem(cf::as<CFDictionaryRef>(menuItem),
                                                                     &customPaperInfo);
}
