// CKAVULCDeviceUnits.hpp - rectangles between points and a client's device
// units. Each side converts with its own axis: top and bottom with the
// vertical resolution, left and right with the horizontal one; the product
// is taken before the division, so whole-dot values stay exact.
#pragma once

#include <PrintCore/PrintCore.h>

#include <cmath>

namespace device_units {

constexpr double kPointsPerInch = 72.0;

inline PMRect pointsToDevice(const PMRect& points, double horizontalResolution, double verticalResolution) {
    return {points.top * verticalResolution / kPointsPerInch, points.left * horizontalResolution / kPointsPerInch,
            points.bottom * verticalResolution / kPointsPerInch, points.right * horizontalResolution / kPointsPerInch};
}

inline PMRect deviceToPoints(const PMRect& device, double horizontalResolution, double verticalResolution) {
    return {device.top * kPointsPerInch / verticalResolution, device.left * kPointsPerInch / horizontalResolution,
            device.bottom * kPointsPerInch / verticalResolution, device.right * kPointsPerInch / horizontalResolution};
}

// A resolution a rectangle can be divided by: a zero or non-finite one
// would hand the paper model infinite or NaN sides.
inline bool isUsableResolution(double resolution) { return std::isfinite(resolution) && resolution != 0.0; }

}  // namespace device_units
