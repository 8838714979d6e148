#pragma once

#include <optional>
#include <string>

#include "platform/Bundle.h"

// The information-dictionary value for the key when it is a string; nothing
// when it is missing or of another kind (a version stored as a number).
std::optional<std::string> vx_string(const platform::Bundle& bundle, const std::string& infoDictionaryKey);

// Each reads one key through the selector "vx_stringForInfoDictionaryKey:",
// so that a bundle answering it otherwise is honoured.
std::optional<std::string> vx_bundleName(platform::Bundle& bundle);            // "CFBundleName"
std::optional<std::string> vx_bundleDisplayName(platform::Bundle& bundle);     // "CFBundleDisplayName"
std::optional<std::string> vx_bundleVersion(platform::Bundle& bundle);         // "CFBundleVersion"
std::optional<std::string> vx_bundleShortVersion(platform::Bundle& bundle);    // "CFBundleShortVersionString"
std::optional<std::string> vx_minimumSystemVersion(platform::Bundle& bundle);  // "LSMinimumSystemVersion"
std::optional<std::string> vx_humanReadableCopyright(platform::Bundle& bundle);  // "NSHumanReadableCopyright"
