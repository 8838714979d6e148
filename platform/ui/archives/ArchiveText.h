#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/ui/archives/Archive.h>

namespace platform {

// The text form of keyed archives, which interface files are written in
// (docs/interface-files.md): a header line "orvex-archive 1", then the
// root object's entries, "key = value" each.
struct ORVEXSDKKIT_EXPORT ArchiveText {
    static constexpr std::string_view header = "orvex-archive 1";
    // Files are read whole; anything larger is refused.
    static constexpr std::size_t maximumSize = 1024 * 1024;
    // Objects and arrays inside each other, counting the root.
    static constexpr std::size_t maximumDepth = 64;

    // The root object (no class name, no identifier). Text that is not an
    // archive raises platform::ErrorException (NSCocoaErrorDomain,
    // NSCoderReadCorruptError) whose description names the file, the line
    // and the key being read.
    static ArchiveObjectPtr read(std::string_view text, const std::string& fileName);
    // The text that read() turns back into the same root.
    static std::string write(const ArchiveObject& root);
};

}  // namespace platform
