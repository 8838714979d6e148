#include <OrvexSDKKit/platform/security/detail/PEMBlocks.h>

namespace platform::detail {

std::vector<PEMBlock> pemBlocks(std::string_view text) {
    static constexpr std::string_view begin = "-----BEGIN ";
    static constexpr std::string_view dashes = "-----";
    std::vector<PEMBlock> blocks;
    std::size_t at = text.find(begin);
    while (at != std::string_view::npos) {
        // Each block is looked for only up to the next BEGIN line, so that
        // many broken blocks still cost one pass over the text.
        std::size_t next = text.find(begin, at + begin.size());
        std::string_view window = text.substr(at, next == std::string_view::npos ? next : next - at);
        std::size_t labelEnd = window.find(dashes, begin.size());
        if (labelEnd != std::string_view::npos) {
            std::string label(window.substr(begin.size(), labelEnd - begin.size()));
            std::string end = "-----END " + label + "-----";
            if (std::size_t endAt = window.find(end, labelEnd); endAt != std::string_view::npos) {
                std::string blockText(window.substr(0, endAt + end.size()));
                blockText.push_back('\n');
                blocks.push_back({std::move(label), std::move(blockText)});
            }
        }
        at = next;
    }
    return blocks;
}

}  // namespace platform::detail
