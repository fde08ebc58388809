// CKAVULCPaperSettingsDecisioner.hpp - the paper settings decision: which
// media and paper source settings follow from the paper settings a printer
// reports. Built here so far: the width test of the automatic sheet feeder,
// which the feed-source range asks before any decision exists.
#pragma once

#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include <CoreFoundation/CFRuntime.hpp>

// What the decision needs of its data manager, which implements it.
class CKAVULCPaperSettingsDecisionerDataManager {
public:
    // The paper model; none when the data manager has none.
    virtual CKAVULCPaperSizeDataManager* paperSizeDataManager() const noexcept = 0;

protected:
    ~CKAVULCPaperSettingsDecisionerDataManager() = default;
};

class CKAVULCPaperSettingsDecisioner : public cf::Object {
public:
    // The widest output paper the automatic sheet feeder takes, in points.
    static constexpr double kMaximumASFWidth = 841.92;

    static CFTypeID typeID();

    CKAVULCPaperSettingsDecisioner();
    ~CKAVULCPaperSettingsDecisioner() override;

    // Whether the data manager's output paper is at most as wide as the
    // feeder takes; false without a data manager, a paper model or an
    // output paper, and for a width that is no number. The data manager is
    // not owned.
    static bool isLessThanASFWidth(const CKAVULCPaperSettingsDecisionerDataManager* dataManager);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
};
