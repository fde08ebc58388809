// CKAVULCPPDFileType.cpp - opening a queue's PPD, the localized twin, the
// attribute primitives and the record readers.
#include "ppd/CKAVULCPPDFileType.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "ppd/CKAVULCPPDFileTypeEnvironment.hpp"
#include "ppd/CKAVULCPPDFoldedText.hpp"
#include "ppd/CKAVULCPPDGroup.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSize.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "ppd/CKAVULCPPDUIConstraint.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDICCProfileAttributeManager.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"
#include "rules/CKAVULCPPDValueConvertAttribute.hpp"

#include <Support/Settings.hpp>

#include <cups/cups.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

// Brings a PPD record into memory from a queue name, a path, a gzip file, a block of data or a
// record the host already holds, then serves attributes, groups, page sizes and constraints from
// it. An opening runs in a fixed order: the record, the language, then either a localized twin or
// finishOpening, which sets up the managers on this source. Manager getters prefer the twin, while
// attribute look-ups and record readers stay on this source's own record. Look-ups share a name
// index that is built on first use and dropped whenever the record changes.
extern char** environ;

namespace {

// Attributes of these names carry escaped values that their kind converts.
// The data opener's status when its temporary file cannot be written.
constexpr OSStatus kWriteErr = -36;
// The status of a failed removal of the temporary copy.
constexpr OSStatus kUnlinkErr = -1;
// The tool that decompresses a gzip PPD (started without a shell).
constexpr char kGunzipTool[] = "/usr/bin/gunzip";

using ppd_folded::compareFolded;
using ppd_folded::foldedByte;

// FNV-1a over the folded bytes: names that match have the same hash.
std::uint64_t foldedHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) hash = (hash ^ foldedByte(c)) * 1099511628211ull;
    return hash;
}

// Whether the string ends with the ASCII suffix.
bool endsWith(CFStringRef s, std::string_view suffix) {
    std::u16string_view v = cf::view(s);
    if (v.size() < suffix.size()) return false;
    // Drops the front so that only the tail is compared: for 10 units and a 4-byte suffix, the
    // first 6 go. The comparison is exact in case.
    v.remove_prefix(v.size() - suffix.size());
    return std::equal(v.begin(), v.end(), suffix.begin(),
                      [](char16_t unit, char c) { return unit == static_cast<unsigned char>(c); });
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDFileType)

CKAVULCPPDFileType::CKAVULCPPDFileType() : CKAVULCAttributeDataType(typeID()) { initializeClass(); }

CKAVULCPPDFileType::~CKAVULCPPDFileType() { cleanUpClass(); }

void CKAVULCPPDFileType::initializeClass() noexcept {
    mPPDFileTypeP = nullptr;
    mIsOwner = false;
}

void CKAVULCPPDFileType::cleanUpClass() noexcept {
    // Closes the record only if this object opened it; a host's record is merely forgotten.
    closePPD();
    mPPDICCProfileAttributeManagerP = nullptr;
    mPPDUIConstraintManagerP = nullptr;
    mPPDPageSizeManagerP = nullptr;
}

// ---- combined initialisers ------------------------------------------------

cf::Ref<CKAVULCPPDFileType*> CKAVULCPPDFileType::initWithPPDFileName(CFStringRef queueName,
                                                                   const CKAVULCPPDFileTypeContext& context) {
    auto self = cf::make<CKAVULCPPDFileType>();
    // An error raised while opening comes back as a status, and the half-opened object is released
    // with its record by the destructor.
    if (statusBoundary([&] { return self->setPPDFileName(queueName, context); }) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPPDFileType*> CKAVULCPPDFileType::initWithPPDFilePath(CFStringRef path,
                                                                   const CKAVULCPPDFileTypeContext& context) {
    auto self = cf::make<CKAVULCPPDFileType>();
    if (statusBoundary([&] { return self->setPPDFilePath(path, context); }) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPPDFileType*> CKAVULCPPDFileType::initWithPPDFilePath(CFStringRef path, CFStringRef language,
                                                                   const CKAVULCPPDFileTypeContext& context) {
    auto self = cf::make<CKAVULCPPDFileType>();
    if (statusBoundary([&] { return self->setPPDFilePath(path, language, context); }) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPPDFileType*> CKAVULCPPDFileType::initWithPPDFileType(ppd_file_t* record,
                                                                   const CKAVULCPPDFileTypeContext& context) {
    auto self = cf::make<CKAVULCPPDFileType>();
    if (statusBoundary([&] { return self->setPPDFileType(record, context); }) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPPDFileType*> CKAVULCPPDFileType::ppdFileTypeFromPrinter(const CKAVULCPPDFileTypeContext& context,
                                                                      OSStatus* status) {
    auto self = cf::make<CKAVULCPPDFileType>();
    // The same opening as initWithPPDFileName, but the status is also handed out so the caller can
    // tell why no source was made.
    const OSStatus result = statusBoundary([&] { return self->setPPDFileName(context.printerID.get(), context); });
    if (status) *status = result;
    if (result != kNoErr) return nullptr;
    return self;
}

// ---- opening ---------------------------------------------------------------

// setPPDFileName: fetch the queue's PPD into a temporary copy, open it by
// path, and remove the copy whatever the opening gave.
OSStatus CKAVULCPPDFileType::setPPDFileName(CFStringRef queueName, const CKAVULCPPDFileTypeContext& context) {
    auto path = printerPPDFileForName(queueName);
    if (!path) return kParamErr;
    // The boundary turns a raised error into a status, so the removal below is reached in that
    // case too. The copy has to exist until this returns, because a localized twin opens the same
    // path a second time.
    const OSStatus status = statusBoundary([&] { return setPPDFilePath(path.get(), context); });
    // A failed removal replaces the opening's status, even when the opening went well.
    if (unlinkPrinterPPDFile(path.get()) != kNoErr) return kUnlinkErr;
    return status;
}

OSStatus CKAVULCPPDFileType::setPPDFilePath(CFStringRef path, const CKAVULCPPDFileTypeContext& context) {
    const OSStatus status = openPPD(path);
    if (status != kNoErr) return status;
    // The language must be settled before the twin is made, since the twin is opened with
    // language().
    setupLauguage(context.specifyLanguageCode.get(), context);
    if (settings::appKitVersionNumber() >= kCKAVULCPPDLocalizedTwinAppKitVersion && context.specifyLanguageCode) {
        // The twin answers every keyword and manager question.
        return setupLocalizedAttributeDataType(path, context);
    }
    return finishOpening(context);
}

// setPPDFileType: the host's record is borrowed and never closed here.
OSStatus CKAVULCPPDFileType::setPPDFileType(ppd_file_t* record, const CKAVULCPPDFileTypeContext& context) {
    if (!record) return kParamErr;
    mPPDFileTypeP = record;
    mIsOwner = false;
    // The index holds pointers into the previous record, and an empty slot table is what makes
    // recordAttributes build a new one.
    mAttributeIndex.clear();
    mAttributeSlots.clear();
    // Set here because the twin route below does not pass through finishOpening on this source.
    takeAttributeAnalyzeManager(context);
    setupLauguage(context.specifyLanguageCode.get(), context);
    if (settings::appKitVersionNumber() < kCKAVULCPPDLocalizedTwinAppKitVersion ||
        context.clientInfo == kCKAVULCClientInfoConverter) {
        return finishOpening(context);
    }
    // Own option and page-size managers over the host's record, whose marks
    // are then carried over into the twin made from a fresh copy.
    OSStatus status = setupPPDOptionManager();
    if (status != kNoErr) return status;
    status = setupPageSizeManager();
    if (status != kNoErr) return status;
    // Both managers are held before the twin is set up: afterwards ppdPageSizeManager() answers
    // with the twin's manager, and the host's marks could no longer be reached through it.
    auto ownOptions = cf::retain(CKAVULCAttributeDataType::ppdOptionManager());
    auto ownPageSizes = mPPDPageSizeManagerP;
    auto copy = printerPPDFileForName(context.printerID.get());
    // With no printer identifier or no PPD for the queue, the path is null and this merely clears
    // the twin.
    setupLocalizedAttributeDataType(copy.get(), context);
    if (copy && unlinkPrinterPPDFile(copy.get()) != kNoErr) return kUnlinkErr;
    if (CKAVULCPPDOptionManager* options = ppdOptionManager()) {
        status = options->setMarkedChoiceAllOptions(ownOptions.get());
        if (status != kNoErr) return status;
    }
    // With a twin, this is the twin's manager, and it takes the marks from the one built over the
    // host's record.
    if (CKAVULCPPDPageSizeManager* sizes = ppdPageSizeManager()) {
        status = sizes->setMarkedPageSize(ownPageSizes.get());
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

// setPPDFilePath:language: the twin's own opening, while the environment
// names the language (libcups keeps only that language's attributes).
OSStatus CKAVULCPPDFileType::setPPDFilePath(CFStringRef path, CFStringRef language,
                                            const CKAVULCPPDFileTypeContext& context) {
    // Must stay in scope for the whole opening, because libcups reads the language from the
    // environment while it parses.
    CKAVULCPPDFileTypeEnvironment environment;
    OSStatus status = environment.nameLanguage(language);
    if (status != kNoErr) return status;
    status = statusBoundary([&] {
        // Raising leaves the block at once, so no language is set and no manager is built over a
        // record that failed to open.
        raiseIfError(openPPD(path));
        // The language is taken as given and no twin is set up on this route. That ends the
        // recursion: a source opens a twin, and the twin opens none.
        setLanguage(language);
        return finishOpening(context);
    });
    return status;  // the environment is restored as it goes
}

// Runs the decompression tool as a child process and lets libcups parse its output straight from a
// pipe, so no unpacked copy is written to disk.
OSStatus CKAVULCPPDFileType::setGZippedPPDFilePath(CFStringRef path, const CKAVULCPPDFileTypeContext& context) {
    if (!path) return kParamErr;
    int fds[2];
    if (pipe(fds) != 0) return kParamErr;
    const std::string pathBytes = cf::utf8(path);
    char* argv[] = {const_cast<char*>(kGunzipTool), const_cast<char*>("-c"), const_cast<char*>(pathBytes.c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output becomes the pipe's write end; both original pipe descriptors are then
    // closed in the child, since standard output alone keeps the pipe open.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The library writes no messages: neither does the tool on its behalf.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kGunzipTool, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading. As long as it stays open, the reader
    // never sees the end of the file and the parse would wait forever.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return kParamErr;
    }
    FILE* stream = fdopen(fds[0], "r");
    OSStatus status = kParamErr;
    if (stream) {
        status = openPPDWithFile(stream);
        // Closes the read end as well, before the wait below. A tool still writing after a parse
        // that stopped early then gets a broken pipe instead of blocking on a full one.
        fclose(stream);
    } else {
        close(fds[0]);
    }
    int waitStatus = 0;
    // Collects the child so that it does not remain as a zombie; a wait cut short by a signal is
    // simply repeated.
    while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (status != kNoErr) return status;
    setupLauguage(context.specifyLanguageCode.get(), context);
    return finishOpening(context);
}

// libcups parses from a stream, so the bytes go through an unnamed temporary file that disappears
// when it is closed.
OSStatus CKAVULCPPDFileType::setPPDData(CFDataRef data, const CKAVULCPPDFileTypeContext& context) {
    FILE* file = tmpfile();
    if (!file) return kParamErr;
    const CFIndex length = data ? CFDataGetLength(data) : 0;
    OSStatus status = kNoErr;
    // Null or empty data stops at the first test, before the byte pointer is asked for, and gives
    // kWriteErr just like a short write.
    if (length <= 0 || fwrite(CFDataGetBytePtr(data), 1, std::size_t(length), file) != std::size_t(length)) {
        status = kWriteErr;
    } else if (fseek(file, 0, SEEK_SET) != 0) {
        status = kParamErr;
    } else {
        status = openPPDWithFile(file);
    }
    fclose(file);
    if (status != kNoErr) return status;
    setupLauguage(context.specifyLanguageCode.get(), context);
    return finishOpening(context);
}

OSStatus CKAVULCPPDFileType::openPPD(CFStringRef path) {
    // The old record goes first, so a null path or a failed open leaves this source with no record
    // at all.
    closePPD();
    if (!path) return kParamErr;
    mPPDFileTypeP = ppdOpenFile(cf::utf8(path).c_str());
    mIsOwner = mPPDFileTypeP != nullptr;
    return mPPDFileTypeP ? kNoErr : kParamErr;
}

// The caller keeps the stream and closes it afterwards; libcups has read what it needs by the time
// ppdOpen returns.
OSStatus CKAVULCPPDFileType::openPPDWithFile(FILE* file) {
    closePPD();
    if (!file) return kParamErr;
    mPPDFileTypeP = ppdOpen(file);
    mIsOwner = mPPDFileTypeP != nullptr;
    return mPPDFileTypeP ? kNoErr : kParamErr;
}

OSStatus CKAVULCPPDFileType::closePPD() {
    // Ownership decides here: a record from openPPD or openPPDWithFile is freed, one from
    // setPPDFileType is not. Calling this again is harmless because the pointer is then null.
    if (mPPDFileTypeP && mIsOwner) ppdClose(mPPDFileTypeP);
    mPPDFileTypeP = nullptr;
    mIsOwner = false;
    mAttributeIndex.clear();
    mAttributeSlots.clear();
    return kNoErr;
}

cf::Ref<CFStringRef> CKAVULCPPDFileType::printerPPDFileForName(CFStringRef queueName) {
    if (!queueName) return nullptr;
    // libcups writes a temporary file and returns its name in a buffer it reuses, so the name is
    // made into a string at once. Whoever calls this removes the file with unlinkPrinterPPDFile.
    const char* path = cupsGetPPD(cf::utf8(queueName).c_str());
    if (!path) return nullptr;
    return cf::string(std::string_view(path));
}

OSStatus CKAVULCPPDFileType::unlinkPrinterPPDFile(CFStringRef path) {
    // No path counts as a failure, which is why setPPDFileType tests its copy before calling.
    if (!path) return kUnlinkErr;
    return unlink(cf::utf8(path).c_str()) == 0 ? kNoErr : kUnlinkErr;
}

OSStatus CKAVULCPPDFileType::setupLocalizedAttributeDataType(CFStringRef path,
                                                             const CKAVULCPPDFileTypeContext& context) {
    // The old twin is dropped first, so a null path leaves none. A twin that cannot be opened also
    // leaves none, and the status is kNoErr in both cases.
    setLocalizedAttributeDataType(nullptr);
    if (!path) return kNoErr;
    auto twin = initWithPPDFilePath(path, language(), context);
    setLocalizedAttributeDataType(twin.get());
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::takeAttributeAnalyzeManager(const CKAVULCPPDFileTypeContext& context) {
    setAttributeAnalyzeManager(context.attributeAnalyzeManager.get());
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::finishOpening(const CKAVULCPPDFileTypeContext& context) {
    // Comes before the managers, since makeAttribute passes the analyze manager to each attribute,
    // including those the managers ask for while they are being built.
    takeAttributeAnalyzeManager(context);
    return setupAttributeManagers();
}

CKAVULCPPDFileType* CKAVULCPPDFileType::localizedPPDFileType() const {
    return cf::as<CKAVULCPPDFileType*>(cf::toCF(localizedAttributeDataType()));
}

// ---- attribute primitives --------------------------------------------------

// The index is an open-addressed table of the distinct names (a power of
// two, at most half full), each slot naming its range in one array that
// holds every attribute grouped by name, the record's order kept within a
// name: built in two linear passes, without a sort or an allocation per name.
void CKAVULCPPDFileType::buildAttributeIndex() {
    mAttributeIndex.clear();
    mAttributeSlots.clear();
    // Needs a record to be present; recordAttributes checks that before calling. A negative count
    // is treated as zero.
    const std::size_t count = mPPDFileTypeP->num_attrs > 0 ? std::size_t(mPPDFileTypeP->num_attrs) : 0;
    // For 100 attributes the size doubles from 16 until it reaches at least 200, giving 256. With
    // no attributes it stays 16, so a built table is never empty and emptiness means "not built
    // yet".
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    mAttributeSlots.assign(capacity, AttributeSlot{});
    // Remembers the slot each attribute landed in, so the later passes need no hashing. Null
    // entries keep 0, which is never used because every pass skips them.
    std::vector<std::uint32_t> slotOf(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const ppd_attr_t* attr = mPPDFileTypeP->attrs[i];
        if (!attr) continue;
        const std::uint64_t hash = foldedHash(attr->name);
        std::size_t at = std::size_t(hash) & (capacity - 1);
        // Probes onward until it meets a free slot or the same name. Equal hashes alone are not
        // enough, so the names are compared too. During this pass first is a position in the
        // record, not yet in the index. The table is at most half full, so a free slot always
        // turns up.
        while (mAttributeSlots[at].size != 0 &&
               (mAttributeSlots[at].hash != hash ||
                compareFolded(mPPDFileTypeP->attrs[mAttributeSlots[at].first]->name, attr->name) != 0)) {
            at = (at + 1) & (capacity - 1);
        }
        AttributeSlot& slot = mAttributeSlots[at];
        if (slot.size == 0) slot.hash = hash, slot.first = std::uint32_t(i);
        ++slot.size;
        slotOf[i] = std::uint32_t(at);
    }
    // Each name's range starts where the names first seen before it end.
    std::uint32_t next = 0;
    // A write position for each slot, starting at its range and moving on as the last pass fills
    // it. For names A, B, A, the range of A starts at 0 with size 2 and B at 2 with size 1, so the
    // index becomes record entries 0, 2, 1.
    std::vector<std::uint32_t> fill(capacity, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!mPPDFileTypeP->attrs[i]) continue;
        AttributeSlot& slot = mAttributeSlots[slotOf[i]];
        if (slot.first == i) {
            slot.first = next;
            fill[slotOf[i]] = next;
            next += slot.size;
        }
    }
    mAttributeIndex.resize(next);
    for (std::size_t i = 0; i < count; ++i) {
        if (ppd_attr_t* attr = mPPDFileTypeP->attrs[i]) mAttributeIndex[fill[slotOf[i]]++] = attr;
    }
}

// The returned span points into the index, so it is valid only until the record is closed or
// replaced.
std::span<ppd_attr_t* const> CKAVULCPPDFileType::recordAttributes(CFStringRef keyword) {
    if (!mPPDFileTypeP || !keyword) return {};
    if (mAttributeSlots.empty()) buildAttributeIndex();
    const std::string name = cf::utf8(keyword);
    const std::uint64_t hash = foldedHash(name);
    // The table size is a power of two, so masking with size minus one wraps the probe around just
    // as the build did.
    const std::size_t mask = mAttributeSlots.size() - 1;
    for (std::size_t at = std::size_t(hash) & mask; mAttributeSlots[at].size != 0; at = (at + 1) & mask) {
        const AttributeSlot& slot = mAttributeSlots[at];
        // The cheap hash test comes first; the name comparison then settles it. By now first is a
        // position in the index.
        if (slot.hash == hash && compareFolded(mAttributeIndex[slot.first]->name, name) == 0) {
            return {mAttributeIndex.data() + slot.first, slot.size};
        }
    }
    return {};
}

cf::Ref<CKAVULCPPDAttribute*> CKAVULCPPDFileType::makeAttribute(CFStringRef keyword, ppd_attr_t* record) const {
    // The kind of attribute follows from the keyword that was asked for, not from the name stored
    // in the record.
    if (endsWith(keyword, attribute_names::kQARNLocalizedString)) {
        return CKAVULCPPDAttribute::initWithPPDAttributeType<CKAVULCPPDValueConvertAttribute>(
            record, attributeAnalyzeManager());
    }
    return CKAVULCPPDAttribute::initWithPPDAttributeType<CKAVULCPPDAttribute>(record, attributeAnalyzeManager());
}

OSStatus CKAVULCPPDFileType::attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                                     cf::Ref<CKAVULCPPDAttribute*>* attribute) {
    const auto list = recordAttributes(keyword);
    // Also covers a keyword with no attributes, whose list is empty. A caller that only wants to
    // know whether the entry exists may pass a null attribute.
    if (index >= list.size()) return kParamErr;
    if (attribute) *attribute = makeAttribute(keyword, list[index]);
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::attributeCountForKeyword(CFStringRef keyword, std::uint32_t* count) {
    const auto list = recordAttributes(keyword);
    // An unknown keyword or a missing record gives a count of 0 with kNoErr, unlike the look-ups,
    // which return kParamErr.
    if (count) *count = std::uint32_t(list.size());
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::attributeForKeyword(CFStringRef keyword, CFStringRef specifier,
                                                 cf::Ref<CKAVULCPPDAttribute*>* attribute) {
    const auto list = recordAttributes(keyword);
    if (list.empty()) return kParamErr;
    const std::string spec = cf::utf8(specifier);
    for (ppd_attr_t* record : list) {
        // The specifier must match byte for byte, although the keyword was matched without regard
        // to case. If several entries match, the first in the record's order wins.
        if (spec == record->spec) {
            if (attribute) *attribute = makeAttribute(keyword, record);
            return kNoErr;
        }
    }
    return kParamErr;
}

// ---- managers --------------------------------------------------------------

OSStatus CKAVULCPPDFileType::setupAttributeManagers() {
    // The common managers come first, and a failure there stops the setup. The three below report
    // kNoErr whatever happens, so a PPD that lacks one of them still opens.
    const OSStatus status = CKAVULCAttributeDataType::setupAttributeManagers();
    if (status != kNoErr) return status;
    setupPPDICCProfileAttributeManager();
    setupUIConstraintManager();
    setupPageSizeManager();
    return kNoErr;
}

cf::Ref<CKAVULCPPDOptionManager*> CKAVULCPPDFileType::makePPDOptionManager() {
    cf::Ref<CKAVULCPPDOptionManager*> manager;
    // If building raises an error, the manager stays null and the caller receives that instead of
    // the error.
    statusBoundary([&] { manager = CKAVULCPPDOptionManager::initWithPPDFileType(this); });
    return manager;
}

OSStatus CKAVULCPPDFileType::setupPPDICCProfileAttributeManager() {
    // Cleared before the attempt, so a failed rebuild leaves no manager rather than one built for
    // an earlier record. The next two setups work the same way.
    mPPDICCProfileAttributeManagerP = nullptr;
    statusBoundary([&] { mPPDICCProfileAttributeManagerP = CKAVULCPPDICCProfileAttributeManager::initWithPPDFileType(this); });
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::setupUIConstraintManager() {
    mPPDUIConstraintManagerP = nullptr;
    statusBoundary([&] { mPPDUIConstraintManagerP = CKAVULCPPDUIConstraintManager::initWithPPDFileType(this); });
    return kNoErr;
}

// Also called on its own by setPPDFileType, to read the host's marks before the twin exists.
OSStatus CKAVULCPPDFileType::setupPageSizeManager() {
    mPPDPageSizeManagerP = nullptr;
    statusBoundary([&] { mPPDPageSizeManagerP = CKAVULCPPDPageSizeManager::initWithPPDFileType(this); });
    return kNoErr;
}

CKAVULCPPDICCProfileAttributeManager* CKAVULCPPDFileType::ppdICCProfileAttributeManager() const {
    // Once a twin exists it answers, even when its own manager is null; this source's manager is
    // not used as a fallback.
    if (CKAVULCPPDFileType* twin = localizedPPDFileType()) return twin->ppdICCProfileAttributeManager();
    return mPPDICCProfileAttributeManagerP.get();
}

CKAVULCPPDUIConstraintManager* CKAVULCPPDFileType::ppdUIConstraintManager() const {
    if (CKAVULCPPDFileType* twin = localizedPPDFileType()) return twin->ppdUIConstraintManager();
    return mPPDUIConstraintManagerP.get();
}

CKAVULCPPDPageSizeManager* CKAVULCPPDFileType::ppdPageSizeManager() const {
    if (CKAVULCPPDFileType* twin = localizedPPDFileType()) return twin->ppdPageSizeManager();
    return mPPDPageSizeManagerP.get();
}

// ---- record readers --------------------------------------------------------

std::int32_t CKAVULCPPDFileType::groupCount() const { return mPPDFileTypeP ? mPPDFileTypeP->num_groups : 0; }

// Answering 0 without a record makes the indexed readers below refuse every index before they
// touch the pointer.
std::int32_t CKAVULCPPDFileType::pageSizeCount() const { return mPPDFileTypeP ? mPPDFileTypeP->num_sizes : 0; }

std::int32_t CKAVULCPPDFileType::uiConstraintCount() const {
    return mPPDFileTypeP ? mPPDFileTypeP->num_consts : 0;
}

OSStatus CKAVULCPPDFileType::groupDataAtIndex(std::uint32_t index, cf::Ref<CKAVULCPPDGroup*>* group) {
    // The second test matters for a negative count: -1 cast to unsigned is 4294967295, so index 5
    // would pass the first test alone.
    if (index >= std::uint32_t(groupCount()) || groupCount() <= 0) return kParamErr;
    // The group is given the address of the record's own entry and this source, so the index
    // follows the record's order.
    if (group) *group = CKAVULCPPDGroup::initWithPPDGroupType(&mPPDFileTypeP->groups[index], this);
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::pageSizeDataAtIndex(std::uint32_t index, cf::Ref<CKAVULCPPDPageSize*>* pageSize) {
    if (index >= std::uint32_t(pageSizeCount()) || pageSizeCount() <= 0) return kParamErr;
    if (pageSize) *pageSize = CKAVULCPPDPageSize::initWithPPDSizeType(&mPPDFileTypeP->sizes[index]);
    return kNoErr;
}

OSStatus CKAVULCPPDFileType::uiConstraintDataAtIndex(std::uint32_t index,
                                                     cf::Ref<CKAVULCPPDUIConstraint*>* uiConstraint) {
    if (index >= std::uint32_t(uiConstraintCount()) || uiConstraintCount() <= 0) return kParamErr;
    // Built from the entry's address in this source's own record, even when a twin answers for the
    // constraint manager.
    if (uiConstraint) *uiConstraint = CKAVULCPPDUIConstraint::initWithPPDConstraintType(&mPPDFileTypeP->consts[index]);
    return kNoErr;
}
