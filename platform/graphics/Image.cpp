#include "platform/graphics/Image.h"

namespace platform {

std::shared_ptr<Object> Image::copy() const {
    auto image = std::make_shared<Image>();
    copyStateTo(*image);
    return image;
}

void Image::copyStateTo(Image& other) const {
    other.size_ = size_;
    other.template_ = template_;
    other.name_ = name_;
}

}  // namespace platform
