#include "extensions/ImageExtensions.h"

std::shared_ptr<platform::Image> vx_copyWithSize(const platform::Image& image, double width, double height) {
    auto copy = std::dynamic_pointer_cast<platform::Image>(image.copy());
    if (!copy) return nullptr;
    copy->setSize({width, height});
    return copy;
}
