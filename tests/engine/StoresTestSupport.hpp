// StoresTestSupport.hpp - what the range and value store tests share: one
// inline PPD opened as the queue's options, a common information table of
// the test's system data conditions under a temporary root, and the
// condition manager filtered from it for a client kind.
#pragma once

#include "commoninfo/CommonInfoTestSupport.hpp"

#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <memory>
#include <string>
#include <vector>

namespace stores_test {

using namespace commoninfo_test;

// One system data condition entry: an operation on an option (and choice).
inline cf::Ref<CFMutableDictionaryRef> condition(std::int32_t operation, const char* option,
                                                 const char* choice = nullptr) {
    auto entry = dict({{"Operation", cf::number(operation).get()}, {"Option", str(option).get()}});
    if (choice) CFDictionarySetValue(entry.get(), CFSTR("Choice"), str(choice).get());
    return entry;
}

// The queue of one test: its PPD, the table under a temporary root, the
// merged options (the PPD's alone) and the conditions for a client kind.
class Queue {
public:
    Queue(const std::string& ppdBody, CFArrayRef conditions, std::int32_t clientInfo = 1)
        : table_(dict({{kCommonInfoSystemDataConditionKey, conditions}}).get()) {
        ppd_ = ppdtest::openByPath(folder_.write("queue.ppd", ppdtest::ppdText(ppdBody)));
        if (!ppd_) return;
        options_ = CKAVULCPPDOptionManager::init();
        options_->addPPDOptions(ppd_->ppdOptionManager()->ppdOptions(), nullptr);
        conditions_ = cf::make<CKAVULCSystemDataConditionManager>();
        status_ = conditions_->setPPDFileType(ppd_.get(), nullptr, clientInfo);
    }

    bool ready() const { return ppd_ && options_ && status_ == kNoErr; }
    CKAVULCPPDOptionManager* options() const { return options_.get(); }
    CKAVULCSystemDataConditionManager* conditions() const { return conditions_.get(); }
    CKAVULCPPDOption* option(const char* keyword) const { return options_->ppdOptionForKeyword(str(keyword).get()); }

private:
    ppdtest::TempFolder folder_;
    InstalledTable table_;
    cf::Ref<CKAVULCPPDFileType*> ppd_;
    cf::Ref<CKAVULCPPDOptionManager*> options_;
    cf::Ref<CKAVULCSystemDataConditionManager*> conditions_;
    OSStatus status_ = kParamErr;
};

// A PPD option block: keyword, default and choices.
inline std::string optionBlock(const std::string& keyword, const std::string& defaultChoice,
                               const std::vector<std::string>& choices) {
    std::string text = "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword + ": " +
                       defaultChoice + "\n";
    for (const auto& choice : choices) text += "*" + keyword + " " + choice + "/" + choice + ": \"\"\n";
    return text + "*CloseUI: *" + keyword + "\n";
}

}  // namespace stores_test
