#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/Data.h>

namespace platform {

// A type of pasteboard content, named by its uniform type identifier.
using PasteboardType = std::string;

// One item's content for a pasteboard: bytes per type (strings as their
// UTF-8 bytes).
class ORVEXSDKKIT_EXPORT PasteboardItem : public Object {
public:
    // Replaces earlier content of the type; false for an empty type.
    bool setData(const Data& data, const PasteboardType& type);
    // In the order they were first set.
    const std::vector<PasteboardType>& types() const { return types_; }
    std::optional<Data> dataForType(const PasteboardType& type) const;
    std::string className() const override { return "PasteboardItem"; }

private:
    std::vector<PasteboardType> types_;
    std::vector<Data> data_;
};

using PasteboardItemPtr = std::shared_ptr<PasteboardItem>;

}  // namespace platform
