// PaperDecisionDataManagerDouble.hpp - a data manager as the members that
// act on printer reports see it, for their tests: current values, ranges,
// paper types by paper source, the two papers, the writes made through the
// client setter, and a store entry per path.
#pragma once

#include "PaperSourceRange.hpp"

#include "paper/CKAVULCPaperDecisionDataManager.hpp"
#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace paper_test {

// Answers the base class's queries from public maps and fields that a test fills in directly.
// Keywords, paper sources and media arrive as CFString and are turned into UTF-8 std::string keys,
// so a test can state its data as plain literals. A lookup that finds no entry gives null or a
// fixed value rather than failing the test. Writes through setDataValue go back into the same map
// that dataValueForKeyword reads, so code under test sees its own changes.
class PaperDecisionDataManagerDouble : public CKAVULCPaperDecisionDataManager {
public:
    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override {
        auto it = values.find(cf::utf8(keyword));
        return it == values.end() ? nullptr : cf::string(it->second);
    }
    // The attempt is logged before the failure check, so writes also holds a refused one. A
    // refused write returns -108, leaves values as it was and does not run onWrite.
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword) override {
        writes.emplace_back(cf::utf8(keyword), cf::utf8(choice));
        if (failingWrite == cf::utf8(keyword)) return -108;
        values[cf::utf8(keyword)] = cf::utf8(choice);
        // Runs after the new value is stored, so the hook already reads the changed state.
        if (onWrite) onWrite();
        return kNoErr;
    }
    // The pointer leads into the map. It stays good while other keywords are added, but setRange
    // on the same keyword destroys its target.
    CKAVULCPaperSourceDataRange* nsDataRangeForKeyword(CFStringRef keyword) const override {
        auto it = ranges.find(cf::utf8(keyword));
        return it == ranges.end() ? nullptr : const_cast<PaperSourceRange*>(&it->second);
    }
    std::int32_t paperType(CFStringRef paperSource, CFStringRef) const override {
        auto it = paperTypes.find(cf::utf8(paperSource));
        return it == paperTypes.end() ? 0 : it->second;
    }
    cf::Ref<CKAVULCPaperSizeStandardization*> outputPaperSize() const override { return outputPaper; }
    cf::Ref<CKAVULCPaperSizeStandardization*> virtualPaperRectFromBorderlessRetainPaper() const override {
        return virtualPaper;
    }
    CKAVULCPPDOptionManager* ppdOptionManager() const override { return nullptr; }
    CKAVULCMachinePluginType* machinePluginType() const override { return plugin; }
    std::int32_t clientInfo() const override { return client; }
    bool isSupportPrinterStatusApply() const override { return statusApplies; }
    OSStatus controlCaptionString(CFStringRef keyword, CFStringRef choice, cf::Ref<CFStringRef>& caption) override {
        caption = cf::string("caption of " + cf::utf8(keyword) + " " + cf::utf8(choice));
        return kNoErr;
    }
    cf::Ref<CFStringRef> baseMediaWithCurrentSetting() const override {
        return dataValueForKeyword(cf::string("QARN_Medi").get());
    }
    // A media without a group is no error: the status is kNoErr and group is null.
    OSStatus mediaGroupWithMedia(CFStringRef media, cf::Ref<CFStringRef>& group) const override {
        auto it = mediaGroups.find(cf::utf8(media));
        group = it == mediaGroups.end() ? nullptr : cf::string(it->second);
        return kNoErr;
    }
    const CKAVULCPrinterMediaConverterDataManager* printerMediaConverterDataManager() const override {
        return nullptr;
    }
    // An unknown code both sets mediaID to 0xFFFFFFFF and returns -50, so a caller may test
    // either.
    OSStatus mediaIDFromMIMediaID(std::uint16_t code, std::uint32_t& mediaID) const override {
        auto it = printerMedia.find(code);
        mediaID = it == printerMedia.end() ? 0xFFFFFFFFu : it->second;
        return it == printerMedia.end() ? -50 : kNoErr;
    }
    CKAVULCUserMediaCoordinator* userMediaCoordinator() const override { return coordinator; }
    // Independent of storeEntries: paperSettingInfo answers from the map whatever this flag says.
    bool hasPrinterStatusDataManager() const override { return hasStore; }
    OSStatus paperSettingInfo(CFStringRef paperSource, CFStringRef feedSource,
                              cf::Ref<CFDictionaryRef>& info) const override {
        auto it = storeEntries.find({cf::utf8(paperSource), feedSource ? cf::utf8(feedSource) : ""});
        info = it == storeEntries.end() ? nullptr : it->second;
        return kNoErr;
    }

    // PMRect runs top, left, bottom, right, so setPaper(595, 842) gives {0, 0, 842, 595}. Sheet
    // and page are the same rectangle, which means no margins.
    void setPaper(double width, double length) {
        const PMRect sheet{0, 0, length, width};
        outputPaper = CKAVULCPaperSizeStandardization::initWithPaperRect(sheet, sheet);
        virtualPaper = outputPaper;
    }
    void setRange(const std::string& keyword, const std::vector<std::string>& all,
                  const std::vector<std::string>& selectable) {
        // try_emplace leaves an existing entry alone, so without the erase a second call would
        // keep the old range.
        ranges.erase(keyword);
        ranges.try_emplace(keyword, all, selectable);
    }

    std::map<std::string, std::string> values;
    std::map<std::string, std::int32_t> paperTypes;
    std::map<std::string, PaperSourceRange> ranges;
    std::map<std::string, std::string> mediaGroups;
    std::map<std::uint16_t, std::uint32_t> printerMedia;
    std::map<std::pair<std::string, std::string>, cf::Ref<CFDictionaryRef>> storeEntries;
    // Keyword first, then choice: the reverse of setDataValue's parameters.
    std::vector<std::pair<std::string, std::string>> writes;
    std::string failingWrite;
    std::function<void()> onWrite;
    cf::Ref<CKAVULCPaperSizeStandardization*> outputPaper;
    cf::Ref<CKAVULCPaperSizeStandardization*> virtualPaper;
    CKAVULCMachinePluginType* plugin = nullptr;
    // Not owned; the test keeps the object alive for as long as the double is used.
    CKAVULCUserMediaCoordinator* coordinator = nullptr;
    std::int32_t client = 1;
    bool statusApplies = false;
    bool hasStore = false;
};

}  // namespace paper_test
