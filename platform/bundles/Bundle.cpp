/*
 * Finds resource folders and answers look-ups of their property list values, files and localized
 * texts. The constructor reads the property list at once, while localizations and string tables
 * are read on first use and cached under resourcesMutex_. A text look-up goes through
 * lookUpLocalized(), which consults a merged table per name; on a miss searchTable() builds one
 * from stringTable() for each entry of preferredLocalizations(). The mutex is not recursive, so
 * these methods release it before calling one another.
 */
#include <OrvexSDKKit/platform/bundles/Bundle.h>

#include <cstdlib>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <OrvexSDKKit/platform/bundles/PropertyList.h>
#include <OrvexSDKKit/platform/bundles/StringTable.h>
#include <OrvexSDKKit/platform/bundles/detail/PreferredLanguages.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Localization names compare without regard to case or to "_" against "-":
// "pt_BR.lproj" serves the language tag "pt-BR".
std::string normalizedLocalization(std::string_view name) {
    // The cast to unsigned char matters because tolower() is undefined for negative values, which
    // bytes outside ASCII can be where char is signed.
    std::string out;
    for (char c : name) out.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// "pt-br" gives "pt"; without a hyphen, find() returns npos and the whole name is kept.
std::string baseLanguage(std::string_view normalized) {
    return std::string(normalized.substr(0, normalized.find('-')));
}

// Adds the localizations that serve `language`, best first, to `order`.
void addMatches(const std::vector<std::string>& localizations, const std::string& language,
                std::vector<std::string>& order) {
    // Keeps a name at its first, best position when a later pass or language matches it again.
    auto add = [&order](const std::string& name) {
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    };
    std::string wanted = normalizedLocalization(language);
    // Drops one subtag per round: "zh-Hant-TW" tries "zh-hant-tw", then "zh-hant", then "zh".
    for (std::string tag = wanted; !tag.empty();) {
        for (const auto& name : localizations)
            if (normalizedLocalization(name) == tag) add(name);
        auto cut = tag.rfind('-');
        tag = cut == std::string::npos ? std::string() : tag.substr(0, cut);
    }
    // Last come the other variants of the same language, so "pt-PT" can still be served by
    // "pt-BR".
    for (const auto& name : localizations)
        if (baseLanguage(normalizedLocalization(name)) == baseLanguage(wanted)) add(name);
}

std::shared_ptr<Bundle> locateFrameworkBundle() {
    Dl_info info{};
    // Its address lies inside the library holding this code, which lets dladdr() name that
    // library's file rather than the program's.
    static const int anchor = 0;
    fs::path library;
    if (dladdr(&anchor, &info) != 0 && info.dli_fname) library = fs::absolute(info.dli_fname);
    return std::make_shared<Bundle>((library.parent_path() / "OrvexSDKKit.bundle").string());
}

std::shared_ptr<Bundle> locateMainBundle() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Without a readable link to the program, the current folder stands in for the program's
    // folder.
    if (error) return std::make_shared<Bundle>(fs::current_path().string());
    fs::path beside = program.parent_path() / (program.filename().string() + ".bundle");
    if (fs::is_directory(beside, error)) return std::make_shared<Bundle>(beside.string());
    return std::make_shared<Bundle>(program.parent_path().string());
}

// A packager who puts the resources somewhere other than beside the library
// says where, once, before the process first asks for them.
std::shared_ptr<Bundle> frameworkBundleFromEnvironmentOrBesideLibrary() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("ORVEXSDKKIT_BUNDLE_PATH"); path && *path) {
        return std::make_shared<Bundle>(path);
    }
    return locateFrameworkBundle();
}

// The main bundle can be replaced at run time by a host that knows its own
// layout, and read from any thread.
std::atomic<std::shared_ptr<Bundle>>& mainBundle() {
    // Never destroyed, so it can still be read during static destruction. It starts null, which
    // main() takes as "not located yet".
    static auto& value = *new std::atomic<std::shared_ptr<Bundle>>();
    return value;
}

}  // namespace

Bundle::Bundle(std::string path) : path_(std::move(path)) {
    std::error_code error;
    fs::path plist = fs::path(path_) / "Info.plist";
    // A missing or unreadable property list leaves the bundle usable with no info values.
    if (fs::is_regular_file(plist, error)) {
        if (auto entries = readPropertyListScalars(readFile(plist))) {
            for (auto& [key, scalar] : *entries) {
                // info_ keeps only the text, so the keys whose values were strings are noted here
                // for infoString(); an integer 5 and a string "5" would otherwise look alike.
                if (scalar.kind == "string") stringKeys_.insert(key);
                info_[key] = std::move(scalar.text);
            }
        }
    }
}

std::shared_ptr<Bundle> Bundle::framework() {
    // Initialized once, even with several threads asking, so later changes to the environment
    // variable have no effect.
    static auto& located = *new std::shared_ptr<Bundle>(frameworkBundleFromEnvironmentOrBesideLibrary());
    return located;
}

std::shared_ptr<Bundle> Bundle::main() {
    if (auto bundle = mainBundle().load()) return bundle;
    std::shared_ptr<Bundle> expected;
    auto located = locateMainBundle();
    // Stores the located bundle only if the slot is still null, so a bundle set by setMain() in
    // the meantime is kept. The reload then returns whichever one won.
    mainBundle().compare_exchange_strong(expected, located);
    return mainBundle().load();
}

void Bundle::setMain(std::shared_ptr<Bundle> bundle) { mainBundle().store(std::move(bundle)); }

std::optional<std::string> Bundle::infoValue(const std::string& key) const {
    auto found = info_.find(key);
    if (found == info_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> Bundle::infoString(const std::string& key) const {
    if (!stringKeys_.count(key)) return std::nullopt;
    return infoValue(key);
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& extension,
                                                   const std::string& subdirectory) const {
    // A name that climbs out of the bundle, or an absolute one (which a path
    // join would put in place of the bundle), is not a resource of it.
    auto escapes = [](const std::string& part) {
        // The test is on the text, so a harmless name such as "a..b" is refused too.
        return part.find("..") != std::string::npos || (!part.empty() && part.front() == '/');
    };
    if (escapes(name) || escapes(extension) || escapes(subdirectory)) return std::nullopt;
    fs::path file = fs::path(path_);
    if (!subdirectory.empty()) file /= subdirectory;
    // With an empty extension the name is used as it stands, with no trailing dot.
    file /= extension.empty() ? name : name + "." + extension;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file.string();
}

std::vector<std::string> Bundle::localizations() const {
    std::lock_guard lock(resourcesMutex_);
    // The list is read once and kept, so folders added later are not noticed.
    if (!localizations_) {
        std::vector<std::string> names;
        std::error_code error;
        for (fs::directory_iterator entry(path_, error), end; !error && entry != end; entry.increment(error)) {
            const fs::path& path = entry->path();
            if (path.extension() == ".lproj" && entry->is_directory(error)) names.push_back(path.stem().string());
        }
        // Directory order is unspecified; sorting makes the choice between equally good matches
        // repeatable.
        std::sort(names.begin(), names.end());
        localizations_ = std::move(names);
    }
    return *localizations_;
}

std::vector<std::string> Bundle::preferredLocalizations() const {
    return preferredLocalizations(detail::currentPreferredLanguages().languages);
}

std::vector<std::string> Bundle::preferredLocalizations(const std::vector<std::string>& languages) const {
    auto available = localizations();
    std::vector<std::string> order;
    // With folders "Base", "en" and "pt-BR", language "pt-PT" and no development region, the order
    // becomes "pt-BR", "en", "Base", "".
    for (const auto& language : languages) addMatches(available, language, order);
    addMatches(available, infoValue("CFBundleDevelopmentRegion").value_or("en"), order);
    addMatches(available, "Base", order);
    order.push_back("");
    return order;
}

std::shared_ptr<const StringTable> Bundle::stringTable(const std::string& name, const std::string& localization) const {
    auto key = std::make_pair(localization, name);
    {
        std::lock_guard lock(resourcesMutex_);
        // The stored pointer may be null: a table with no file is remembered as absent, so the
        // disk is not searched again.
        if (auto found = stringTables_.find(key); found != stringTables_.end()) return found->second;
    }
    // Read unlocked: a problem handler may well come back to this bundle.
    std::shared_ptr<const StringTable> table;
    std::string problem;
    auto file = pathForResource(name, "strings", localization.empty() ? "" : localization + ".lproj");
    if (file) table = std::make_shared<const StringTable>(StringTable::parse(readFile(*file), &problem));
    bool first;
    {
        std::lock_guard lock(resourcesMutex_);
        // Two threads may both have read the file; the first to insert wins, both return its
        // table, and only the winner reports a problem.
        auto [entry, inserted] = stringTables_.emplace(key, table);
        first = inserted;
        table = entry->second;
    }
    // A problem arises only from parsing, so `file` has a value here.
    if (first && !problem.empty()) reportStringTableProblem(*file, problem);
    return table;
}

std::shared_ptr<const StringTable> Bundle::searchTable(const std::string& name, std::uint64_t generation,
                                                       const std::vector<std::string>& languages) const {
    // Built unlocked: reading a table may report a problem, and the problem
    // handler may well come back to this bundle.
    auto merged = std::make_shared<StringTable>();
    for (const auto& localization : preferredLocalizations(languages)) {
        // Going from best to last and adding only missing entries makes the earliest localization
        // win each key.
        if (auto strings = stringTable(name, localization)) merged->addEntriesMissingFrom(*strings);
    }
    std::lock_guard lock(resourcesMutex_);
    // The generation and the clearing change under one lock, so a look-up never finds tables of
    // older languages under the new number.
    if (searchTablesGeneration_ != generation) {
        searchTablesGeneration_ = generation;
        searchTables_.clear();
    }
    // If another thread stored this table first, emplace() keeps that one and returns it.
    return searchTables_.emplace(name, std::move(merged)).first->second;
}

std::optional<std::string> Bundle::lookUpLocalized(const std::string& key, const std::string& name) const {
    // One merged table answers as the search, table by table, would.
    const auto& preferred = detail::currentPreferredLanguages();
    std::unique_lock lock(resourcesMutex_);
    auto found = searchTables_.find(name);
    // Answered under the lock, because another thread could clear the map and invalidate `found`.
    if (searchTablesGeneration_ == preferred.generation && found != searchTables_.end())
        return found->second->lookup(key);
    // searchTable() locks the same mutex, so holding it here would deadlock.
    lock.unlock();
    return searchTable(name, preferred.generation, preferred.languages)->lookup(key);
}

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) const {
    static const std::string localizable = "Localizable";
    if (auto text = lookUpLocalized(key, table.empty() ? localizable : table)) return std::move(*text);
    return value.empty() ? key : value;
}

std::optional<std::string> Bundle::localizedInfoString(const std::string& key) const {
    static const std::string infoPlist = "InfoPlist";
    if (auto text = lookUpLocalized(key, infoPlist)) return text;
    return infoString(key);
}

// Compares the path text as given, so two spellings of one folder are different bundles; hash()
// uses the same text to agree.
bool Bundle::isEqual(const Object& other) const {
    auto bundle = dynamic_cast<const Bundle*>(&other);
    return bundle && bundle->path_ == path_;
}

std::size_t Bundle::hash() const { return std::hash<std::string>{}(path_); }

}  // namespace platform
