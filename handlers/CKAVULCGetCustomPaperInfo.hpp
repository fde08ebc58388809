// CKAVULCGetCustomPaperInfo.hpp - handler of message 3804: the custom paper limits and available widths for a paper source.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include <PrintCore/PrintCore.h>

#include <cstdint>

class CKAVULCGetCustomPaperInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetCustomPaperInfoMessage;

    // The available width types: no ranges, the available-width attributes,
    // the large-format cut-paper ones.
    static constexpr std::uint32_t kNoAvailableWidths = 0;
    static constexpr std::uint32_t kAvailableWidths = 1;
    static constexpr std::uint32_t kLFPCutPaperAvailableWidths = 2;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Whether the PPD takes custom sizes and the paper source stays
    // selectable with "PageSize" "Custom".
    bool isEnabledCustomPaperPaperSource(CFStringRef paperSource) const;
    std::uint32_t availableWidthTypeFromPaperSource(CFStringRef paperSource, CFStringRef feedSource) const;
    // The plug-in's custom size bounds in points, (0, 0, height, width).
    PMRect standardizedMinimumRect() const;
    PMRect standardizedMaximumRect() const;
    // The width ranges of the type at the resolution, each a dictionary of
    // "MinWidth" and "MaxWidth"; none for type 0 or without the paper
    // model. -50 raised for a width whose nearest whole number is not a
    // signed 64-bit integer.
    cf::Ref<CFArrayRef> availableWidths(double resolution, std::uint32_t type) const;

protected:
    // The fields both messages share, as 3804 lays them out.
    CKAVULCGetCustomPaperInfoMessage& fields() const { return message<CKAVULCGetCustomPaperInfoMessage>(); }
    // -50 raised for a resolution that is not finite, before any field is
    // written: the widths round it to integers.
    void requireFiniteResolutions() const;
    // The outputs for a paper source whose custom paper decision is made:
    // when enabled, the bounds in device units and the width ranges the
    // feed source gives it; everything is worked out before the first field
    // is written. The output flag is set only when the ranges are written.
    void answerCustomPaperInfo(CFStringRef paperSource, CFStringRef feedSource, bool isEnabled);
};
