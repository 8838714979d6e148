#pragma once

#include <cstdint>
#include <string>

namespace discoverydetail {

// The tagged entry of a discovered computer. Its names are outside input:
// a line break in them would turn one picked computer into several entries,
// so each becomes a space; everything else is written as it came.
std::string discoveredEntry(const std::string& hostname, const std::string& name, std::int64_t port,
                            const std::string& protocol);

}  // namespace discoverydetail
