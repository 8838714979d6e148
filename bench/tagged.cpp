// Tagged computer lines read by the SDK beside a string_view parse of the
// same lines into plain records.
#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>

#include <charconv>
#include <optional>

#include "support/Pairs.h"

namespace {

// 16 lines per unit of input.
std::string lines(std::int64_t units) {
    std::string text;
    for (std::int64_t i = 0; i < 16 * units; ++i)
        text += "srv" + std::to_string(i) + "<Name>Web</Name><Port>8080</Port><Protocol>HTTP</Protocol>\n";
    return text;
}

// An optional left empty means that the tag was absent, or for the port that its text was no
// number; a tag with nothing inside gives an empty string instead.
struct Entry {
    std::string computerName;
    std::optional<std::string> name;
    std::optional<std::int64_t> port;
    std::optional<std::string> protocol;
};

// The text between the two tags, as a view into the line that must not outlive it. In
// "srv0<Name>Web</Name><Port>8080</Port>" the port's opening tag is at 20, so start is 26, close
// is 30 and the four characters between are answered.
std::optional<std::string_view> tag(std::string_view line, std::string_view opening, std::string_view closing) {
    auto open = line.find(opening);
    if (open == std::string_view::npos) return std::nullopt;
    auto start = open + opening.size();
    auto close = line.find(closing, start);
    if (close == std::string_view::npos) return std::nullopt;
    return line.substr(start, close - start);
}

void sdk(benchmark::State& state) {
    // Built before the timed loop, so making the input is not measured.
    auto text = lines(state.range(0));
    for (auto _ : state) {
        auto entries = VXTaggedComputerString::taggedComputerStrings(text);
        benchmark::DoNotOptimize(entries);
    }
}

void alternative(benchmark::State& state) {
    auto text = lines(state.range(0));
    for (auto _ : state) {
        std::vector<Entry> entries;
        std::string_view rest = text;
        while (!rest.empty()) {
            auto end = rest.find('\n');
            auto line = rest.substr(0, end);
            // The last line may lack a newline. Without this case npos + 1 would wrap to 0 and the
            // same line would be read forever.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
            Entry& entry = entries.emplace_back();
            // A line without any tag is a computer name as a whole, since substr takes everything
            // when find answers npos.
            entry.computerName = std::string(line.substr(0, line.find('<')));
            if (auto name = tag(line, "<Name>", "</Name>")) entry.name = std::string(*name);
            if (auto port = tag(line, "<Port>", "</Port>")) {
                std::int64_t value = 0;
                // Text that does not start with a number, or one too large for 64 bits, leaves the
                // port empty.
                if (std::from_chars(port->data(), port->data() + port->size(), value).ec == std::errc())
                    entry.port = value;
            }
            if (auto protocol = tag(line, "<Protocol>", "</Protocol>")) entry.protocol = std::string(*protocol);
        }
        benchmark::DoNotOptimize(entries);
    }
}

}  // namespace

ORVEX_BENCH_PAIR(tagged_lines, sdk, alternative);
