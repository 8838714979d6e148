#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/values/URL.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

// The element at the index, or nothing when the index is negative or not
// below the count.
template <class T>
std::optional<T> vx_safeIndex(const std::vector<T>& array, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= array.size()) return std::nullopt;
    return array[static_cast<std::size_t>(index)];
}

// The components joined by the path-append rule, starting from the empty path.
inline std::string vx_joinedToPath(const std::vector<std::string>& components) {
    std::string path;
    for (const auto& component : components) path = vx_appendingPathComponent(path, component);
    return path;
}

// A file URL per path; whether each is a directory is looked up.
inline std::vector<platform::URL> vx_fileURLs(const std::vector<std::string>& paths) {
    std::vector<platform::URL> urls;
    for (const auto& path : paths) urls.push_back(vx_fileURL(path));
    return urls;
}

// A file URL per path, each marked as a directory.
inline std::vector<platform::URL> vx_directoryURLs(const std::vector<std::string>& paths) {
    std::vector<platform::URL> urls;
    for (const auto& path : paths) urls.push_back(vx_directoryURL(path));
    return urls;
}

// One entry per pair of equal elements (i before j): the element at i,
// ordered by i and then j. The work grows with the square of the length.
template <std::equality_comparable T>
std::vector<T> vx_duplicates(const std::vector<T>& array) {
    std::vector<T> duplicates;
    for (std::size_t i = 0; i < array.size(); ++i)
        for (std::size_t j = i + 1; j < array.size(); ++j)
            if (array[i] == array[j]) duplicates.push_back(array[i]);
    return duplicates;
}

template <std::equality_comparable T>
bool vx_containsDuplicates(const std::vector<T>& array) {
    return !vx_duplicates(array).empty();
}

// Emptiness that counts a missing collection as empty.
template <class Collection>
bool vx_isEmptyOrNil(const Collection& collection) {
    return collection.empty();
}
template <class Collection>
bool vx_isEmptyOrNil(const std::optional<Collection>& collection) {
    return !collection || collection->empty();
}
template <class Collection>
bool vx_isNilOrEmpty(const Collection& collection) {
    return vx_isEmptyOrNil(collection);
}

// A size whose width and height are both the value.
inline platform::Size vx_uniformSize(double value) { return {value, value}; }

// The number as the integer type, clamped to the type's range instead of
// failing; inside the range the fraction is dropped (toward zero). NaN gives 0.
template <std::integral Int, std::floating_point Float>
Int vx_truncateToFit(Float value) {
    if (std::isnan(value)) return 0;
    // The type's maximum may round up to the next power of two (2^63 for the
    // 64-bit types), which is why reaching it already clamps.
    const Float low = static_cast<Float>(std::numeric_limits<Int>::min());
    const Float high = static_cast<Float>(std::numeric_limits<Int>::max());
    if (value < low) return std::numeric_limits<Int>::min();
    if (value >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}
