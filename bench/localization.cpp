// Localised texts from a bundle's string table beside a hash look-up of the
// same table (and fmt for the formatted form).
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "support/Pairs.h"
#include "support/TextFixtures.h"

namespace {

// A key (and its translation) of `units` words, among a table of 200 others.
std::string key(std::size_t units) {
    // One unit gives "Open", and four give "Open connection connection connection". Zero would
    // give an empty key.
    std::string text;
    for (std::size_t i = 0; i < units; ++i) text += i == 0 ? "Open" : " connection";
    return text;
}

// The prefix makes a translation differ from its key, so a look-up that falls back to the key can
// be told from one that succeeds.
std::string translation(const std::string& key) { return "[de] " + key; }

struct Table {
    std::unordered_map<std::string, std::string> entries;
    std::shared_ptr<VXBundleLocalizer> localizer;
};

// The table as the host ships it (a German "Localizable.strings") and as a
// hash map, for a user whose environment asks for German.
const Table& table() {
    // Runs once, on the first call, so the benchmarks share one table and one folder. The
    // environment is changed for the whole process and before the localizer exists; the unset
    // variables would otherwise take precedence over LANG in the usual locale order.
    static const Table built = [] {
        ::setenv("LANG", "de_DE.UTF-8", 1);
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        Table table;
        for (int i = 0; i < 200; ++i)
            table.entries["Entry number " + std::to_string(i)] = "Eintrag " + std::to_string(i);
        // These sizes must cover the inputs the benchmarks run with. For any other size neither
        // the plain key nor the format is in the table, and lookUp would return its argument
        // untranslated.
        for (std::size_t units : {1, 4, 16}) {
            table.entries[key(units)] = translation(key(units));
            auto format = bench::compositeFormat(units);
            table.entries[format] = translation(format);
        }
        auto folder = bench::scratchFolder("localization");
        std::filesystem::create_directories(folder + "/de.lproj");
        std::ofstream strings(folder + "/de.lproj/Localizable.strings");
        // Keys and values are written without escaping, so none of them may contain a quote or a
        // backslash.
        for (const auto& [k, v] : table.entries) strings << '"' << k << "\" = \"" << v << "\";\n";
        // Flushes the text to disk before the localizer is given the folder; otherwise part of the
        // table could still sit in the stream's buffer.
        strings.close();
        table.localizer = std::make_shared<VXBundleLocalizer>(std::make_shared<platform::Bundle>(folder));
        return table;
    }();
    return built;
}

// Returns a copy, so the timing includes a string copy as well as the hash look-up. A missing key
// comes back unchanged.
std::string lookUp(const std::unordered_map<std::string, std::string>& entries, const std::string& key) {
    auto found = entries.find(key);
    return found == entries.end() ? key : found->second;
}

void plainSDK(benchmark::State& state) {
    auto& localizer = *table().localizer;
    auto text = key(static_cast<std::size_t>(state.range(0)));
    // Checked once before timing: a failed translation marks the run as an error and the loop
    // below then does no iterations, so a fallback to the key is never timed as a success.
    if (localizer.localize(text) != translation(text)) state.SkipWithError("not localised");
    for (auto _ : state) {
        auto localized = localizer.localize(text);
        benchmark::DoNotOptimize(localized);
    }
}

void plainAlternative(benchmark::State& state) {
    auto& entries = table().entries;
    auto text = key(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto localized = lookUp(entries, text);
        benchmark::DoNotOptimize(localized);
    }
}

void formatSDK(benchmark::State& state) {
    auto& localizer = *table().localizer;
    auto units = static_cast<std::size_t>(state.range(0));
    auto format = bench::compositeFormat(units);
    auto arguments = bench::compositeArguments(units);
    for (auto _ : state) {
        auto localized = localizer.localizeDotNETFormatString(format, arguments);
        benchmark::DoNotOptimize(localized);
    }
}

void formatAlternative(benchmark::State& state) {
    auto& entries = table().entries;
    auto units = static_cast<std::size_t>(state.range(0));
    auto format = bench::compositeFormat(units);
    auto arguments = bench::compositeArguments(units);
    for (auto _ : state) {
        // Does in two steps what the SDK side does in one call: finds the translated format, then
        // fills in the arguments.
        auto localized = bench::fmtFormat(lookUp(entries, format), arguments);
        benchmark::DoNotOptimize(localized);
    }
}

}  // namespace

ORVEX_BENCH_PAIR(localized_text, plainSDK, plainAlternative);
ORVEX_BENCH_PAIR(localized_format, formatSDK, formatAlternative);
