/*
 * Builds immutable generator options and hands out one shared default object. The short
 * constructor delegates to the full one with two empty strings, and neither sets a validator, so
 * that stays null until setValidator is called.
 */
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettings.h>

VXPasswordGeneratorSettings::VXPasswordGeneratorSettings(std::int64_t length, bool includeUpperCaseLetters,
                                                         bool includeDigits, bool includeSymbols,
                                                         bool avoidAmbiguousCharacters)
    : VXPasswordGeneratorSettings(length, includeUpperCaseLetters, includeDigits, includeSymbols,
                                  avoidAmbiguousCharacters, {}, {}) {}

VXPasswordGeneratorSettings::VXPasswordGeneratorSettings(std::int64_t length, bool includeUpperCaseLetters,
                                                         bool includeDigits, bool includeSymbols,
                                                         bool avoidAmbiguousCharacters, std::string customSymbols,
                                                         std::string excludedCharacters)
    : length_(length),
      includeUpperCaseLetters_(includeUpperCaseLetters),
      includeDigits_(includeDigits),
      includeSymbols_(includeSymbols),
      avoidAmbiguousCharacters_(avoidAmbiguousCharacters),
      customSymbols_(std::move(customSymbols)),
      excludedCharacters_(std::move(excludedCharacters)) {}

std::shared_ptr<VXPasswordGeneratorSettings> VXPasswordGeneratorSettings::defaultSettings() {
    // The pointer is allocated once, under the language's thread-safe static initialization, and
    // never deleted, so code that runs during process exit can still use it. Since callers share
    // one object, a validator set on it is seen by all of them.
    static auto& shared = *new std::shared_ptr<VXPasswordGeneratorSettings>(
        std::make_shared<VXPasswordGeneratorSettings>(12, true, true, false, true));
    return shared;
}
