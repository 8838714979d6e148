#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/controls/VXPasswordGenerator.h>
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettings.h>
#include <OrvexSDKKit/platform/security/RandomSource.h>

// The built-in fallback generator: every character is drawn on its own,
// uniformly, from one pool of lower-case letters plus the upper-case
// letters, digits and symbols the settings ask for (their reduced forms
// when ambiguous characters are avoided). It makes no promise that every
// kind of character appears and ignores custom symbols and excluded
// characters. Meant for one thread at a time.
class ORVEXSDKKIT_EXPORT VXVeryBadPasswordGenerator : public VXPasswordGenerator {
public:
    // Draws from the operating system's secure random generator.
    explicit VXVeryBadPasswordGenerator(VXPasswordGeneratorSettingsPtr settings);
    // Draws from the given source (tests hand in a deterministic one).
    VXVeryBadPasswordGenerator(VXPasswordGeneratorSettingsPtr settings, std::shared_ptr<platform::RandomSource> random);

    const VXPasswordGeneratorSettingsPtr& settings() const { return settings_; }
    // settings().length() characters; none for a length of 0 or below.
    std::string generate() override;

    // The pool for the settings' options, as the generator builds it.
    static std::string allowedCharactersFor(const VXPasswordGeneratorSettings& settings);

private:
    VXPasswordGeneratorSettingsPtr settings_;
    std::shared_ptr<platform::RandomSource> random_;
    std::optional<std::string> allowedCharacters_;
};
