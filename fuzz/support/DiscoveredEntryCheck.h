#pragma once

#include <string>

#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>
#include <OrvexSDKKit/discovery/detail/DiscoveredEntry.h>

#include <support/FuzzCheck.h>

namespace fuzz {

// The entry written for a discovered computer reads back as one entry with
// the port and protocol it was given, a computer name that the host name
// alone decides and a name that the service name alone decides: nothing
// the network names can set another part. Names that hold no tag and stay
// on one line come back as they are.
inline void checkDiscoveredEntry(const std::string& hostname, const std::string& name) {
    using discoverydetail::discoveredEntry;
    const auto entries = VXTaggedComputerString::taggedComputerStrings(discoveredEntry(hostname, name, 22, "SSH"));
    FUZZ_CHECK(entries.size() == 1);
    // Stored joined by ";", the entry is still one when shown again.
    FUZZ_CHECK(VXTaggedComputerString::taggedStringsSeparatedBySemicolon(entries).find(';') == std::string::npos);
    const auto& entry = *entries.front();
    FUZZ_CHECK(entry.port() == 22);
    FUZZ_CHECK(entry.protocol() == "SSH");
    const VXTaggedComputerString hostAlone(discoveredEntry(hostname, "name", 22, "SSH"));
    const VXTaggedComputerString nameAlone(discoveredEntry("host", name, 22, "SSH"));
    FUZZ_CHECK(entry.computerName() == hostAlone.computerName());
    FUZZ_CHECK(entry.name() == nameAlone.name());
    FUZZ_CHECK(entry.name().has_value() == !name.empty());
    const auto plain = [](const std::string& text) {
        return text.find_first_of("<;\n\r\v\f") == std::string::npos && text.find("\xC2\x85") == std::string::npos &&
               text.find("\xE2\x80\xA8") == std::string::npos && text.find("\xE2\x80\xA9") == std::string::npos;
    };
    if (plain(hostname)) FUZZ_CHECK(entry.computerName() == hostname);
    if (plain(name) && !name.empty()) FUZZ_CHECK(entry.name() == name);
}

}  // namespace fuzz
