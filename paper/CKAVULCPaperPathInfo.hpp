// CKAVULCPaperPathInfo.hpp - the model's paper path table (PaperPathInfo.xml
// of the model folder, optional): the paper type of each feed source id, a
// choice of "QARN_FdSo", for the paper sources that leave it open.
#pragma once

#include "resources/CKAVULCPreference.hpp"

#include <cstdint>

namespace paper_path_info {
constexpr char kPaperPathInfoResource[] = "PaperPathInfo";
constexpr char kFeedSourceInfoKey[] = "FeedSourceInfo";
}  // namespace paper_path_info

class CKAVULCPaperPathInfo : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCPaperPathInfo() : CKAVULCPreference(typeID()) {}

    // PaperPathInfoMethod: a model without the file answers 0 and the table
    // stays empty; a bundle name that would leave the folder answers -50.
    OSStatus loadPaperPathInfo(CFStringRef bundleName, CFStringRef driverBasePath);
    // The root when it is a dictionary, else none.
    CFDictionaryRef paperPathInfoData() const noexcept { return preferenceDictionary(); }
    // The feed source's entry under "FeedSourceInfo" when it is a dictionary.
    CFDictionaryRef feedSourceInfoWithFeedSource(CFStringRef feedSource) const noexcept;
    // The entry's "PaperType"; 0 when absent or not a number.
    std::int32_t paperType(CFStringRef feedSource) const noexcept;
};
