#pragma once

#include <cstdint>
#include <string>

namespace discoverydetail {

// The tagged entry of a discovered computer. Its names are outside input
// and stay data: a line break in them would turn one picked computer into
// several entries, so each becomes a space, and so would a ";" once the
// entries are stored joined by ";", so each is written as the look-alike
// "；" (U+FF1B); a "<" in the host name, or a
// closing "</Name>" in the name, would end that part early and let the rest
// set the port or the protocol, so each such "<" is written as the
// look-alike "＜" (U+FF1C). Everything else is written as it came.
std::string discoveredEntry(const std::string& hostname, const std::string& name, std::int64_t port,
                            const std::string& protocol);

}  // namespace discoverydetail
