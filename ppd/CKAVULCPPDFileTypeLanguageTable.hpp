// CKAVULCPPDFileTypeLanguageTable.hpp - the language table of the library's
// own bundle, as the PPD source's language choice uses it. A context that
// names no table of its own gets this one.
#pragma once

#include "ppd/CKAVULCPPDFileType.hpp"

class CKAVULCConvertLanguage;

class CKAVULCPPDFileTypeLanguageTable : public CKAVULCPPDLanguageConverter {
public:
    CKAVULCPPDFileTypeLanguageTable();
    ~CKAVULCPPDFileTypeLanguageTable() override;

    OSStatus loadConvertLanguage() override;
    cf::Ref<CFStringRef> convertLanguageWithCaseInsensitiveFrom(CFStringRef code) override;
    cf::Ref<CFArrayRef> convertLanguagesArrayFrom(CFArrayRef codes) override;

private:
    cf::Ref<CKAVULCConvertLanguage*> mConvertLanguageP;
};
