#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/archives/Archive.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>

namespace platform {

// Writes the values of one archive object by key: the root of an archive,
// or a nested object handed to its parent with encodeObject. Keys, class
// names and identifiers are written as the text form spells them (a letter
// or "_", then letters, digits, ".", "_" or "-"); anything else, a key
// written twice, a colour without sRGB components and an image without a
// name raise platform::Exception "NSInvalidArgumentException".
class ORVEXSDKKIT_EXPORT ArchiveEncoder {
public:
    // The root of an archive.
    ArchiveEncoder();
    // An object of the class; an identifier lets references reach it.
    explicit ArchiveEncoder(const std::string& className, const std::string& identifier = {});

    void encode(const std::string& key, double value);
    void encode(const std::string& key, std::int64_t value);
    void encode(const std::string& key, int value) { encode(key, static_cast<std::int64_t>(value)); }
    void encode(const std::string& key, bool value);
    void encode(const std::string& key, const std::string& value);
    void encode(const std::string& key, const char* value) { encode(key, std::string(value)); }
    void encode(const std::string& key, Rect value);
    // A system colour by its name, any other by its sRGB components.
    void encode(const std::string& key, const Color& value);
    void encode(const std::string& key, const Font& value);
    // By its name (an image registered under one, or read from a file).
    void encode(const std::string& key, const Image& value);
    // The image that Image::named finds under the name.
    void encodeImageNamed(const std::string& key, const std::string& name);
    void encodeReference(const std::string& key, const std::string& identifier);
    // The nested objects as written so far (later writes to them do not
    // show), so that no archive holds itself.
    void encodeObject(const std::string& key, const ArchiveEncoder& object);
    void encodeObjects(const std::string& key, const std::vector<ArchiveEncoder>& objects);
    void encodeStrings(const std::string& key, const std::vector<std::string>& strings);

    // What has been written.
    ArchiveObjectPtr archive() const { return object_; }
    // The archive's text form (for a root).
    std::string text() const;

private:
    void put(const std::string& key, ArchiveValue value);

    std::shared_ptr<ArchiveObject> object_;
};

}  // namespace platform
