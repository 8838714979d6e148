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
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>

namespace platform {

class Color;

// Where copied content waits to be pasted: a list of declared types and the
// bytes given for each, or items that each offer their own types. Strings
// are stored as their UTF-8 bytes. Types are named by their uniform type
// identifiers.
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
    // Adds the items after those already written (declaring types or
    // clearing the contents removes them); the types and content of the
    // first item on the pasteboard are also read as declared ones.
    // Returns the new change count.
    std::int64_t writeObjects(const std::vector<PasteboardItemPtr>& items);
    // The items written, or one item with the declared content when the
    // content was declared by type; none for an empty pasteboard.
    std::vector<PasteboardItemPtr> pasteboardItems() const;

    std::string className() const override { return "Pasteboard"; }

private:
    mutable std::mutex mutex_;
    std::string name_;
    std::int64_t changeCount_ = 0;
    std::vector<PasteboardType> types_;
    std::map<PasteboardType, Data> contents_;
    std::vector<PasteboardItemPtr> items_;
    std::weak_ptr<Object> owner_;
};

using PasteboardPtr = std::shared_ptr<Pasteboard>;

}  // namespace platform
