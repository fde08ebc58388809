// CKAVULCPPDFileTypeLanguageTable.cpp - the bundle's language table.
#include "ppd/CKAVULCPPDFileTypeLanguageTable.hpp"

#include "resources/CKAVULCConvertLanguage.hpp"

#include <sys/stat.h>

#include <mutex>
#include <string>

namespace {

// The table is read-only bundle data that every open of a PPD listing
// languages consults: the last one loaded is kept, keyed by its file's path
// and modification time, so a bundle moved or edited between opens (the
// tests move it with CDM_ROOT) is read anew. The file's identity and size
// join the time, which a file system may keep no finer than a clock tick.
// A failed load is not kept.
struct FileStamp {
    timespec modified{};
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;

    explicit FileStamp(const struct stat& info = {})
        : modified(info.st_mtim), device(info.st_dev), inode(info.st_ino), size(info.st_size) {}
    bool operator==(const FileStamp& o) const {
        return modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               device == o.device && inode == o.inode && size == o.size;
    }
};

struct LoadedTable {
    std::string path;
    FileStamp stamp;
    cf::Ref<CKAVULCConvertLanguage*> table;
};

// Never destroyed: a release during the process's exit could run after the
// platform's own statics are gone.
std::mutex& loadedTableLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

LoadedTable& loadedTable() {
    static auto* loaded = new LoadedTable;
    return *loaded;
}

}  // namespace

CKAVULCPPDFileTypeLanguageTable::CKAVULCPPDFileTypeLanguageTable() = default;

CKAVULCPPDFileTypeLanguageTable::~CKAVULCPPDFileTypeLanguageTable() = default;

OSStatus CKAVULCPPDFileTypeLanguageTable::loadConvertLanguage() {
    mConvertLanguageP = nullptr;
    return statusBoundary([&] {
        auto pathString = CKAVULCConvertLanguage::convertLanguagePath();
        if (!pathString) raiseStatus(kParamErr);
        const std::string path = cf::utf8(pathString.get());
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) raiseStatus(kParamErr);
        {
            std::lock_guard<std::mutex> hold(loadedTableLock());
            const LoadedTable& loaded = loadedTable();
            if (loaded.table && loaded.path == path && loaded.stamp == FileStamp(info)) {
                mConvertLanguageP = loaded.table;
                return;
            }
        }
        auto table = cf::make<CKAVULCConvertLanguage>();
        raiseIfError(table->loadPreference(pathString.get()));
        {
            std::lock_guard<std::mutex> hold(loadedTableLock());
            loadedTable() = LoadedTable{path, FileStamp(info), table};
        }
        mConvertLanguageP = std::move(table);
    });
}

cf::Ref<CFStringRef> CKAVULCPPDFileTypeLanguageTable::convertLanguageWithCaseInsensitiveFrom(CFStringRef code) {
    if (!mConvertLanguageP) return cf::retain(code);
    return cf::retain(mConvertLanguageP->convertLanguageWithCaseInsensitiveFrom(code));
}

cf::Ref<CFArrayRef> CKAVULCPPDFileTypeLanguageTable::convertLanguagesArrayFrom(CFArrayRef codes) {
    if (!mConvertLanguageP) return cf::retain(codes);
    return mConvertLanguageP->convertLanguagesArrayFrom(codes);
}
