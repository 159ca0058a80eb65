#pragma once
// Two-colour linear gradient pictures.
#include "olecolor.h"

#include <QImage>

namespace kv::kit {

enum class GradientMode : int {
    Rgb = 0, // each channel interpolated on its own
    Hsl = 1, // hue, saturation and lightness interpolated as plain numbers (no wrap of the hue)
};

// Builds a Width x Height picture (32 bits per pixel, top row first) whose colour changes from
// `first` at index 0 (left column, or top row) to `second` at the last index (right column, or
// bottom row). `horizontal` true: each column is one colour; false: each row is one colour.
// Only the low three bytes of each colour are used (red, green, blue; a system colour is not
// resolved here). A mode other than Rgb and Hsl gives a black picture. A length of one pixel along
// the gradient takes the first colour. A width or height below 1 gives a null image.
QImage makeGradientPicture(int width, int height, bool horizontal, OleColor first, OleColor second,
                           int mode);

} // namespace kv::kit
