#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class Color;

// A type of pasteboard content, named by its uniform type identifier.
using PasteboardType = std::string;

// Where copied content waits to be pasted: a list of declared types and the
// bytes given for each. Strings are stored as their UTF-8 bytes.
class ORVEXSDKKIT_EXPORT Pasteboard : public Object {
public:
    static inline const PasteboardType stringType = "public.utf8-plain-text";
    static inline const PasteboardType pngType = "public.png";
    static inline const PasteboardType fileURLType = "public.file-url";
    static inline const PasteboardType colorType = "com.apple.cocoa.pasteboard.color";

    explicit Pasteboard(std::string name) : name_(std::move(name)) {}

    // The pasteboard of copy and paste, and the one of drag and drop.
    static std::shared_ptr<Pasteboard> general();
    static std::shared_ptr<Pasteboard> drag();

    const std::string& name() const { return name_; }

    // Empties the pasteboard and announces the types whose content follows.
    // The owner is held weakly. Returns the new change count.
    std::int64_t declareTypes(const std::vector<PasteboardType>& types, const std::shared_ptr<Object>& owner);
    // Empties the pasteboard. Returns the new change count.
    std::int64_t clearContents();
    std::int64_t changeCount() const;
    std::vector<PasteboardType> types() const;
    std::shared_ptr<Object> owner() const;

    // Content for a declared type; false for a type not declared.
    bool setData(const Data& data, const PasteboardType& type);
    bool setString(const std::string& text, const PasteboardType& type);
    std::optional<Data> dataForType(const PasteboardType& type) const;
    std::optional<std::string> stringForType(const PasteboardType& type) const;
    // The first of the given types that the pasteboard declares.
    std::optional<PasteboardType> availableTypeFromArray(const std::vector<PasteboardType>& types) const;

    // Colours under the colour type: writing declares it; reading gives the
    // colour held, none when there is no readable one.
    bool writeColor(const Color& color);
    bool canReadColor() const { return readColor() != nullptr; }
    std::shared_ptr<Color> readColor() const;

    std::string className() const override { return "Pasteboard"; }

private:
    mutable std::mutex mutex_;
    std::string name_;
    std::int64_t changeCount_ = 0;
    std::vector<PasteboardType> types_;
    std::map<PasteboardType, Data> contents_;
    std::weak_ptr<Object> owner_;
};

using PasteboardPtr = std::shared_ptr<Pasteboard>;

}  // namespace platform
