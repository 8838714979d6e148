// Interface files. Any text either fails with the archive error or reads;
// what reads is written and read again to the same archive, and loading it
// as an interface file makes its window, item or views or fails with the
// archive error, never anything else.
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <support/FuzzCheck.h>

namespace {

bool isArchiveError(const platform::ErrorException& raised) {
    const auto& error = raised.error();
    return error && error->domain() == "NSCocoaErrorDomain" &&
           (error->code() == platform::ArchiveError::readCorrupt ||
            error->code() == platform::ArchiveError::valueNotFound) &&
           error->localizedDescription().rfind("Fuzz.interface", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text = fuzz::text(bytes, size);
    platform::ArchiveObjectPtr root;
    try {
        root = platform::ArchiveText::read(text, "Fuzz.interface");
    } catch (const platform::ErrorException& raised) {
        FUZZ_CHECK(isArchiveError(raised));
        return 0;
    }
    const std::string written = platform::ArchiveText::write(*root);
    const auto reread = platform::ArchiveText::read(written, "Fuzz.interface");
    FUZZ_CHECK(*reread == *root);
    FUZZ_CHECK(platform::ArchiveText::write(*reread) == written);
    try {
        const platform::InterfaceFile file(text, "Fuzz.interface");
        const auto owner = std::make_shared<platform::Object>();
        if (root->find("window"))
            file.instantiate<platform::Window>("window", owner);
        else if (root->find("item"))
            file.instantiate<platform::CollectionViewItem>("item", owner);
        else
            file.instantiate<platform::View>("view", owner);
    } catch (const platform::ErrorException& raised) {
        FUZZ_CHECK(isArchiveError(raised));
    }
    return 0;
}
