#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>

#include <OrvexSDKKit/platform/bundles/Bundle.h>

// The information-dictionary value for the key when it is a string, its
// localized text (the bundle's "InfoPlist" table) first; nothing when it is
// missing or of another kind (a version stored as a number).
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_string(const platform::Bundle& bundle,
                                                        const std::string& infoDictionaryKey);

// Each reads one key through the selector "vx_stringForInfoDictionaryKey:",
// so that a bundle answering it otherwise is honoured.
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_bundleName(platform::Bundle& bundle);         // "CFBundleName"
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_bundleDisplayName(platform::Bundle& bundle);  // "CFBundleDisplayName"
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_bundleVersion(platform::Bundle& bundle);      // "CFBundleVersion"
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_bundleShortVersion(
    platform::Bundle& bundle);  // "CFBundleShortVersionString"
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_minimumSystemVersion(
    platform::Bundle& bundle);  // "LSMinimumSystemVersion"
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_humanReadableCopyright(
    platform::Bundle& bundle);  // "NSHumanReadableCopyright"
