#pragma once

namespace etq {

// Reports are defined in millimetres, pens and fonts in points; devices
// draw in their own pixels.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;

inline constexpr double kPointsPerMm = kPointsPerInch / kMmPerInch;

inline constexpr double mmFromPoints(double points) { return points * kMmPerInch / kPointsPerInch; }
inline constexpr double pixelsPerMm(double dotsPerInch) { return dotsPerInch / kMmPerInch; }

// Below this, two lengths in millimetres are the same.
inline constexpr double kMmEpsilon = 1e-6;

}  // namespace etq
