#pragma once

namespace platform {

// How drawn pixels combine with the pixels already there (Porter-Duff and
// separable blend modes).
enum class CompositingOperation {
    clear,
    copy,
    sourceOver,
    sourceIn,
    sourceOut,
    sourceAtop,
    destinationOver,
    destinationIn,
    destinationOut,
    destinationAtop,
    xor_,
    plusLighter,
    multiply,
    screen,
    overlay,
    darken,
    lighten,
    difference,
};

// How drawing an image at another size picks its samples.
enum class ImageInterpolation { default_, none, low, medium, high };

enum class WindingRule { nonZero, evenOdd };

}  // namespace platform
