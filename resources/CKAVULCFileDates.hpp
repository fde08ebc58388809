// CKAVULCFileDates.hpp - a file's creation and modification dates, as the
// caches that watch files compare them.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <string>

// The file's birth time, or its inode change time where the file system
// keeps none, and its modification time. -50 when the file cannot be
// examined; the outs are then left untouched. Either out may be NULL.
OSStatus CKAVULCFileDates(const std::string& path, cf::Ref<CFDateRef>* creationDate,
                          cf::Ref<CFDateRef>* modificationDate);
