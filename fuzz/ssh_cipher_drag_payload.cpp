// Cipher rows dropped on the SSH cipher view: the drag pasteboard's content
// may come from any program. Whatever it holds and wherever it is let go,
// every category keeps exactly its own ciphers; a drop that is taken moves
// the one cipher the payload names to another place in its category, and a
// refused one changes nothing.
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherConfigViewController.h>

#include <algorithm>
#include <string>
#include <vector>

#include <support/FuzzCheck.h>

namespace {

using Controller = VXSSHCipherConfigViewController;

std::vector<VXSSHCipherCategoryPtr> freshCategories() {
    const auto cipher = [](const char* identifier) {
        return platform::create<VXSSHCipher>(identifier, identifier, true, true);
    };
    return {platform::create<VXSSHCipherCategory>("kex", "Key exchange",
                                                  std::vector<VXSSHCipherPtr>{cipher("a"), cipher("b"), cipher("c")}),
            platform::create<VXSSHCipherCategory>("mac", "MAC", std::vector<VXSSHCipherPtr>{cipher("d"), cipher("e")})};
}

std::vector<std::string> identifiers(const VXSSHCipherCategory& category) {
    std::vector<std::string> result;
    for (const auto& cipher : category.ciphers()) result.push_back(cipher->identifier());
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // The view is made once, laid out with fixed metrics (as the tests do)
    // rather than the installed fonts; each input starts from the same two
    // categories.
    static const auto controller = [] {
        platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedMetricsTextMeasurer>());
        auto made = std::make_shared<Controller>(nullptr, false);
        (void)made->view();
        return made;
    }();
    // First byte: the row let go on (past the last row: none); second: the
    // child index, signed; the rest: the payload.
    if (size < 2) return 0;
    auto categories = freshCategories();
    controller->setCiphers(categories);
    auto outline = controller->outlineView();
    FUZZ_CHECK(outline);
    const std::int64_t row = bytes[0] % (outline->numberOfRows() + 1);
    const auto item = outline->itemAtRow(row);
    const std::int64_t childIndex = static_cast<std::int8_t>(bytes[1]);

    auto pasteboard = std::make_shared<platform::Pasteboard>("from elsewhere");
    auto payload = std::make_shared<platform::PasteboardItem>();
    payload->setData(platform::Data(bytes + 2, size - 2), Controller::QFPasteboardTypeSSHCipher);
    pasteboard->writeObjects({payload});

    std::vector<std::vector<std::string>> before;
    for (const auto& category : categories) before.push_back(identifiers(*category));
    const bool taken = outline->userDrops(pasteboard, item, childIndex);

    std::size_t changed = 0;
    for (std::size_t index = 0; index < categories.size(); ++index) {
        auto after = identifiers(*categories[index]);
        if (after == before[index]) continue;
        ++changed;
        auto sortedBefore = before[index];
        std::sort(sortedBefore.begin(), sortedBefore.end());
        std::sort(after.begin(), after.end());
        FUZZ_CHECK(after == sortedBefore);
    }
    FUZZ_CHECK(changed == (taken ? 1u : 0u));
    return 0;
}
