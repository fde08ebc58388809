// CKAVULCPPDUIConstraintManager.hpp - every UIConstraints line of one PPD,
// in PPD order, and indexed by the constrained keyword.
#pragma once

#include "ppd/CKAVULCPPDUIConstraint.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CKAVULCPPDFileType;

class CKAVULCPPDUIConstraintManager : public cf::Object {
public:
    using ConstraintList = std::vector<cf::Ref<CKAVULCPPDUIConstraint*>>;
    // The constraints on one keyword, numbered so that a range rebuild
    // reads each condition keyword's value and tests each condition once:
    // per line of list, its condition (option1 with choice1) among the
    // list's distinct ones and its constrained choice (choice2) among the
    // distinct ones; per condition, its keyword among the distinct ones.
    struct KeywordConstraints {
        ConstraintList list;
        std::vector<std::size_t> lineCondition;
        std::vector<std::size_t> lineConstrainedChoice;
        std::vector<std::size_t> conditionKeyword;
        std::size_t conditionKeywordCount = 0;
        std::size_t constrainedChoiceCount = 0;
    };

    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPPDUIConstraintManager();
    ~CKAVULCPPDUIConstraintManager() override;
    static cf::Ref<CKAVULCPPDUIConstraintManager*> initWithPPDFileType(CKAVULCPPDFileType* ppdFileType);

    // PPDUIConstraintManagerMethod
    OSStatus setupPPDUIConstraints(CKAVULCPPDFileType* ppdFileType);

    // AccessorMethod: the constraints on the keyword in PPD order, none when
    // there are none.
    const ConstraintList* ppdUIConstraintsToKeyword(CFStringRef keyword) const;
    const KeywordConstraints* ppdUIKeywordConstraintsToKeyword(CFStringRef keyword) const;
    const ConstraintList& ppdUIConstraints() const;
    // The constrained keywords (UTF-8), in order of their first constraint.
    const std::vector<std::string>& constrainedKeywords() const;

private:
    // The objects and the per-keyword index, made on the first question: a
    // large PPD carries thousands of lines, and most opens ask about none.
    struct Lines {
        ConstraintList list;
        // Keyed by the keyword's code units: a question needs no key made.
        struct UnitsHash {
            using is_transparent = void;
            std::size_t operator()(std::u16string_view units) const noexcept {
                return std::hash<std::u16string_view>{}(units);
            }
        };
        std::unordered_map<std::u16string, KeywordConstraints, UnitsHash, std::equal_to<>> byKeyword;
        std::vector<std::string> keywordOrder;
    };

    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    const Lines& lines() const;

    // Not owned: the source's record, which outlives its managers.
    ppd_const_t* mRecords = nullptr;
    std::size_t mRecordCount = 0;
    mutable std::mutex mLinesLock;
    mutable std::unique_ptr<const Lines> mLines;
};
