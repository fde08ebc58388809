// CKAVULCPPDPageSize.hpp - one PPD page size over its libcups record, with
// its paper and page rectangles in the system's form.
#pragma once

#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cups/ppd.h>

class CKAVULCPPDPageSize : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDPageSize();
    ~CKAVULCPPDPageSize() override;
    static cf::Ref<CKAVULCPPDPageSize*> initWithPPDSizeType(ppd_size_t* size);

    // PPDPageSizeMethod
    OSStatus setPPDSizeType(ppd_size_t* size);

    // AccessorMethod
    cf::Ref<CFStringRef> name() const;
    bool isMarked() const;
    void setIsMarked(bool marked);
    CKAVULCPaperSizeStandardization* paperSize() const { return mPaperSizeP.get(); }

    ppd_size_t* ppdSizeType() const { return mPPDSizeTypeP; }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    ppd_size_t* mPPDSizeTypeP = nullptr;  // not owned: the PPD record's
    cf::Ref<CKAVULCPaperSizeStandardization*> mPaperSizeP;
};
