/*
 * Stores three texts at construction and hands them back unchanged, with no check of their content
 * and no setters.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

// What the host shows for one importer of terminal palette files; the
// framework only carries the three texts.
class ORVEXSDKKIT_EXPORT VXTerminalColorPaletteImporterMetadata : public platform::Object {
public:
    // All three parameters are strings, so the compiler accepts them in any order; callers must
    // keep this one. They are taken by value and moved into place.
    VXTerminalColorPaletteImporterMetadata(std::string filterString, std::string filterExtension,
                                           std::string fileExtension)
        : filterString_(std::move(filterString)),
          filterExtension_(std::move(filterExtension)),
          fileExtension_(std::move(fileExtension)) {}

    // The getters return references into this object, so a caller that outlives it needs a copy.
    const std::string& filterString() const { return filterString_; }
    const std::string& filterExtension() const { return filterExtension_; }
    const std::string& fileExtension() const { return fileExtension_; }

    std::string className() const override { return "VXTerminalColorPaletteImporterMetadata"; }

private:
    std::string filterString_;
    std::string filterExtension_;
    std::string fileExtension_;
};
