/*
 * Computes relative luminance and contrast ratio after the WCAG formulas, and mixes colours packed
 * as 0xRRGGBB.
 */
#include "wendrix/looks/Contrast.h"

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {
double linear(std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double Contrast::luminance(std::uint32_t colour) {
    return 0.2126 * linear((colour >> 16) & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
           0.0722 * linear(colour & 0xFF);
}

double Contrast::ratio(std::uint32_t first, std::uint32_t second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter colour goes on top, so argument order does not matter; black and white give 1.05
    // / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::uint32_t Contrast::blend(std::uint32_t first, std::uint32_t second, double weight) {
    // The weight is the share of first: 0.25 of 0xFF against 0 rounds 63.75 to 64. NaN is handled
    // apart because clamp does not remove it.
    const double w = std::isnan(weight) ? 0.0 : std::clamp(weight, 0.0, 1.0);
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double v = w * ((first >> shift) & 0xFF) + (1 - w) * ((second >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::clamp(std::round(v), 0.0, 255.0)) << shift;
    }
    return out;
}

} // namespace wendrix
