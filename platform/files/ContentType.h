#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A kind of file content named by a uniform type identifier
// ("public.png"), with the conformance the panels and pasteboards ask
// about. Filename extensions map to types through a table of our own; an
// extension the table does not know gets a dynamic type of its own
// ("dyn.ext.<extension>") that conforms to plain data, as the platform
// makes one up for an unknown extension.
class ORVEXSDKKIT_EXPORT ContentType {
public:
    static inline const std::string dataIdentifier = "public.data";
    static inline const std::string imageIdentifier = "public.image";
    static inline const std::string folderIdentifier = "public.folder";

    // The type of files with the extension (compared without regard to
    // case) that conforms to the given type. Nothing for an empty
    // extension, one holding a path separator, a dot or a space, or when the
    // extension's type does not conform (a package such as "app" is a
    // folder, not data).
    static std::optional<ContentType> typeWithFilenameExtension(std::string_view filenameExtension,
                                                                const std::string& conformingTo = dataIdentifier);

    const std::string& identifier() const { return identifier_; }
    // The extension the type is written with; empty for types of no files.
    const std::string& preferredFilenameExtension() const { return preferredExtension_; }
    bool isDynamic() const { return identifier_.starts_with("dyn."); }
    // Whether the type is the given one or one of its kinds.
    bool conformsTo(const std::string& identifier) const;

    friend bool operator==(const ContentType& a, const ContentType& b) { return a.identifier_ == b.identifier_; }

private:
    ContentType(std::string identifier, std::string preferredExtension)
        : identifier_(std::move(identifier)), preferredExtension_(std::move(preferredExtension)) {}

    std::string identifier_;
    std::string preferredExtension_;
};

}  // namespace platform
