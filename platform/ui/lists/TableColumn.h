#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class ArchiveDecoder;

// One column of a table: its identifier, its header title and its width in
// points.
class ORVEXSDKKIT_EXPORT TableColumn : public Object {
public:
    explicit TableColumn(std::string identifier, double width = 100) : identifier_(std::move(identifier)) {
        setWidth(width);
    }

    // From an archive: "identifier" (which it must have), "title" and
    // "width".
    explicit TableColumn(ArchiveDecoder& decoder);
    const std::string& identifier() const { return identifier_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    double width() const { return width_; }
    // Negative and NaN widths become 0.
    void setWidth(double width) { width_ = width > 0 ? width : 0; }

    std::string className() const override { return "TableColumn"; }

private:
    std::string identifier_;
    std::string title_;
    double width_ = 0;
};

using TableColumnPtr = std::shared_ptr<TableColumn>;

}  // namespace platform
