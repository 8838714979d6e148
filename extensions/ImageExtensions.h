#pragma once

#include <memory>

#include "platform/graphics/Image.h"

// A copy of the image with its size set to width by height; nothing when the
// copy is not an image.
std::shared_ptr<platform::Image> vx_copyWithSize(const platform::Image& image, double width, double height);
