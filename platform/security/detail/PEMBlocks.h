#pragma once

// PEM text cut into its blocks, so that each is read on its own. Private to
// the library.

#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

struct PEMBlock {
    std::string label;  // "CERTIFICATE", "ENCRYPTED PRIVATE KEY"...
    std::string text;   // from its BEGIN line to the end of its END line
};

// The complete blocks in order. A block without its END line, or whose END
// line comes only after another BEGIN line, is broken: it is left out and
// the blocks after it are still found.
std::vector<PEMBlock> pemBlocks(std::string_view text);

}  // namespace platform::detail
