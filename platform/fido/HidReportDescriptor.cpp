/*
 * Walks a HID report descriptor item by item, keeping just enough state to know which usage is in
 * force when a collection opens: the usage page, the latest usage and the nesting depth. Each turn
 * decodes one item and steps over its prefix and data. The first matching collection ends the
 * walk.
 */
#include <OrvexSDKKit/platform/fido/HidReportDescriptor.h>

namespace platform::fido {

bool isFidoReportDescriptor(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t fidoUsagePage = 0xF1D0;
    std::uint32_t usagePage = 0;
    std::uint32_t usage = 0;
    bool haveUsage = false;
    int depth = 0;
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t prefix = data[at];
        if (prefix == 0xFE) {  // long item: size, tag, data
            if (size - at < 3) return false;
            const std::size_t length = data[at + 1];
            if (size - at - 3 < length) return false;
            at += 3 + length;
            continue;
        }
        // The two low bits give the data length, 3 standing for four bytes. Prefix 0x06 with data
        // D0 F1 has length 2, type 1 and tag 0, so it sets the usage page to 0xF1D0, low byte
        // first.
        static constexpr std::size_t sizes[] = {0, 1, 2, 4};
        const std::size_t length = sizes[prefix & 0x03];
        // Subtracting from size cannot wrap, since at is below size here; adding the length to at
        // first could.
        if (size - at - 1 < length) return false;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) value |= static_cast<std::uint32_t>(data[at + 1 + i]) << (8 * i);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        if (type == 1 && tag == 0x0) {  // global: usage page
            usagePage = value;
        } else if (type == 2 && tag == 0x0) {  // local: usage, with its page when four bytes long
            usage = value;
            if (length == 4) {
                usagePage = value >> 16;
                usage = value & 0xFFFF;
            }
            haveUsage = true;
        } else if (type == 0 && tag == 0xA) {  // main: collection
            // Depth zero means top level and value 0x01 an application collection. haveUsage keeps
            // a usage already spent on an earlier collection or data item from matching.
            if (depth == 0 && value == 0x01 && haveUsage && usagePage == fidoUsagePage && usage == 0x01) return true;
            ++depth;
            haveUsage = false;
        } else if (type == 0 && tag == 0xC) {  // main: end collection
            // Surplus end items leave the depth at zero, so a collection after them still counts
            // as top level.
            if (depth > 0) --depth;
        } else if (type == 0) {
            haveUsage = false;  // main items use up the local ones
        }
        at += 1 + length;
    }
    return false;
}

}  // namespace platform::fido
