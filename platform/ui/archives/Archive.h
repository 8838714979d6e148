#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

struct ArchiveObject;

// A colour as an archive spells it: sRGB components, or the name of a
// system colour ("labelColor").
struct ORVEXSDKKIT_EXPORT ArchiveColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    // Set for a system colour; the components are then unused.
    std::string systemName;
    friend bool operator==(const ArchiveColor&, const ArchiveColor&) = default;
};

struct ORVEXSDKKIT_EXPORT ArchiveFont {
    std::string name;
    double size = 0;
    friend bool operator==(const ArchiveFont&, const ArchiveFont&) = default;
};

// An image by the name Image::named finds it under.
struct ORVEXSDKKIT_EXPORT ArchiveImage {
    std::string name;
    friend bool operator==(const ArchiveImage&, const ArchiveImage&) = default;
};

// Another object of the same archive, by its identifier, or an object the
// loader hands in from outside (the file's owner is "owner").
struct ORVEXSDKKIT_EXPORT ArchiveReference {
    std::string identifier;
    friend bool operator==(const ArchiveReference&, const ArchiveReference&) = default;
};

// One value of a keyed archive.
class ORVEXSDKKIT_EXPORT ArchiveValue {
public:
    using Array = std::vector<ArchiveValue>;
    using Storage = std::variant<double, bool, std::string, Rect, ArchiveColor, ArchiveFont, ArchiveImage,
                                 ArchiveReference, std::shared_ptr<const ArchiveObject>, Array>;

    ArchiveValue() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Storage, T&&>>>
    ArchiveValue(T&& value) : storage_(std::forward<T>(value)) {}  // NOLINT: values convert implicitly

    const Storage& storage() const { return storage_; }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&storage_);
    }
    // What a person calls the kind of value: "number", "rectangle"...
    std::string typeName() const;

    // Equal when both hold the same kind and the same value; nested objects
    // compare by content.
    friend ORVEXSDKKIT_EXPORT bool operator==(const ArchiveValue& a, const ArchiveValue& b);

private:
    Storage storage_;
};

// An object of a keyed archive: its class name, an optional identifier by
// which references reach it, and its values by key in the order written.
struct ORVEXSDKKIT_EXPORT ArchiveObject {
    std::string className;
    std::string identifier;
    std::vector<std::pair<std::string, ArchiveValue>> entries;

    const ArchiveValue* find(const std::string& key) const;
    friend ORVEXSDKKIT_EXPORT bool operator==(const ArchiveObject& a, const ArchiveObject& b);
};

using ArchiveObjectPtr = std::shared_ptr<const ArchiveObject>;

}  // namespace platform
