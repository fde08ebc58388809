// CKAVULCPaperPathInfo.cpp - reading the model's paper path table.
#include "paper/CKAVULCPaperPathInfo.hpp"

#include "paper/CKAVULCPaperSourceInfo.hpp"
#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

using table_value::text;

// Loads a property table from the model folder and answers the paper type of a feed source by
// walking from the feed source section to the entry and its number.
CF_DEFINE_TYPE_ID(CKAVULCPaperPathInfo)

OSStatus CKAVULCPaperPathInfo::loadPaperPathInfo(CFStringRef bundleName, CFStringRef driverBasePath) {
    return model_folder::loadModelFolderResource(*this, bundleName, driverBasePath,
                                                 text(paper_path_info::kPaperPathInfoResource),
                                                 text(model_folder::kXMLType), false);
}

CFDictionaryRef CKAVULCPaperPathInfo::feedSourceInfoWithFeedSource(CFStringRef feedSource) const noexcept {
    if (!feedSource) return nullptr;
    // The section is looked up anew on each call, and the entry returned is borrowed from the
    // loaded table, so it must not be kept beyond it.
    auto feedSources = cf::as<CFDictionaryRef>(preferenceValueForKey(text(paper_path_info::kFeedSourceInfoKey)));
    return cf::get<CFDictionaryRef>(feedSources, feedSource);
}

// A 0 does not tell a missing entry from one that stores 0.
std::int32_t CKAVULCPaperPathInfo::paperType(CFStringRef feedSource) const noexcept {
    return paper_source_info::int32ForKey(feedSourceInfoWithFeedSource(feedSource), paper_source_info::kPaperTypeKey);
}
