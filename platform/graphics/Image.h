#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/graphics/Geometry.h"

namespace platform {

// An image: a size in points and a template flag. Representations and pixel
// operations are added by the image model.
class Image : public Object {
public:
    Image() = default;
    explicit Image(Size size) : size_(size) {}

    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    bool isTemplate() const { return template_; }
    void setTemplate(bool value) { template_ = value; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // A copy that shares nothing mutable with this image. Subclasses copy
    // their own state; the result may be of a type that is not an image only
    // for subclasses that say so.
    virtual std::shared_ptr<Object> copy() const;

protected:
    void copyStateTo(Image& other) const;

private:
    Size size_{};
    bool template_ = false;
    std::string name_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace platform
