// CKAVULCPPDPageSizeManager.hpp - every page size of one PPD in PPD order,
// with a lookup by name (the first of equal names).
#pragma once

#include "ppd/CKAVULCPPDPageSize.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <string>
#include <unordered_map>
#include <vector>

class CKAVULCPPDFileType;

class CKAVULCPPDPageSizeManager : public cf::Object {
public:
    using PageSizeList = std::vector<cf::Ref<CKAVULCPPDPageSize*>>;

    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDPageSizeManager();
    ~CKAVULCPPDPageSizeManager() override;
    static cf::Ref<CKAVULCPPDPageSizeManager*> initWithPPDFileType(CKAVULCPPDFileType* ppdFileType);

    // PPDPageSizeManagerMethod
    OSStatus setupPPDPageSizes(CKAVULCPPDFileType* ppdFileType);
    // Copies the other manager's marks by name; names it lacks keep theirs.
    OSStatus setMarkedPageSize(CKAVULCPPDPageSizeManager* other);

    // AccessorMethod
    const PageSizeList& ppdPageSizes() const { return mPPDPageSizeValuesP; }
    CFArrayRef ppdPageSizeNames() const { return mPPDPageSizeNamesP.get(); }
    CKAVULCPPDPageSize* ppdPageSizeForPageSize(CFStringRef name) const;
    CKAVULCPPDPageSize* markedPPDPageSize() const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mPPDPageSizeNamesP;
    PageSizeList mPPDPageSizeValuesP;
    // Position of the first size of each name, so a lookup does not walk.
    std::unordered_map<std::u16string, std::size_t> mFirstPositionByName;
};
