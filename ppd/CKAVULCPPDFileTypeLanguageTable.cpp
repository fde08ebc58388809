// CKAVULCPPDFileTypeLanguageTable.cpp - the bundle's language table.
#include "ppd/CKAVULCPPDFileTypeLanguageTable.hpp"

#include "resources/CKAVULCConvertLanguage.hpp"

CKAVULCPPDFileTypeLanguageTable::CKAVULCPPDFileTypeLanguageTable() = default;

CKAVULCPPDFileTypeLanguageTable::~CKAVULCPPDFileTypeLanguageTable() = default;

// Made and loaded anew on every use, so a table that failed once is tried
// again the next time.
OSStatus CKAVULCPPDFileTypeLanguageTable::loadConvertLanguage() {
    mConvertLanguageP = nullptr;
    auto table = cf::make<CKAVULCConvertLanguage>();
    if (!table) return kParamErr;
    const OSStatus status = table->loadConvertLanguage();
    if (status != kNoErr) return status;
    mConvertLanguageP = std::move(table);
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDFileTypeLanguageTable::convertLanguageWithCaseInsensitiveFrom(CFStringRef code) {
    if (!mConvertLanguageP) return cf::retain(code);
    return cf::retain(mConvertLanguageP->convertLanguageWithCaseInsensitiveFrom(code));
}

cf::Ref<CFArrayRef> CKAVULCPPDFileTypeLanguageTable::convertLanguagesArrayFrom(CFArrayRef codes) {
    if (!mConvertLanguageP) return cf::retain(codes);
    return mConvertLanguageP->convertLanguagesArrayFrom(codes);
}
