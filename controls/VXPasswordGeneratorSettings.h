#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

class VXPasswordGeneratorSettings;

// The host's check of generator settings; the settings view asks it on the
// main thread at every change.
class ORVEXSDKKIT_EXPORT VXPasswordGeneratorSettingsValidator {
public:
    virtual ~VXPasswordGeneratorSettingsValidator() = default;
    // The symbols the host's generator uses by default.
    virtual std::string defaultSymbols() = 0;
    // Nothing when the candidate is acceptable, else a text for the user
    // (a key the settings view localizes).
    virtual std::optional<std::string> validationErrorForSettings(const VXPasswordGeneratorSettings& settings) = 0;
};

// What to generate a password from. Immutable apart from its validator: a
// change of options is a new settings object. Lower-case letters are always
// in the pool. Nothing is checked here; checking is the validator's.
class ORVEXSDKKIT_EXPORT VXPasswordGeneratorSettings : public platform::Object {
public:
    VXPasswordGeneratorSettings(std::int64_t length, bool includeUpperCaseLetters, bool includeDigits,
                                bool includeSymbols, bool avoidAmbiguousCharacters);
    VXPasswordGeneratorSettings(std::int64_t length, bool includeUpperCaseLetters, bool includeDigits,
                                bool includeSymbols, bool avoidAmbiguousCharacters, std::string customSymbols,
                                std::string excludedCharacters);
    VXPasswordGeneratorSettings() = delete;

    // 12 characters with upper-case letters and digits, no symbols,
    // ambiguous characters avoided; one object for the whole process.
    static std::shared_ptr<VXPasswordGeneratorSettings> defaultSettings();

    std::int64_t length() const { return length_; }
    bool includeUpperCaseLetters() const { return includeUpperCaseLetters_; }
    bool includeDigits() const { return includeDigits_; }
    bool includeSymbols() const { return includeSymbols_; }
    bool avoidAmbiguousCharacters() const { return avoidAmbiguousCharacters_; }
    const std::string& customSymbols() const { return customSymbols_; }
    const std::string& excludedCharacters() const { return excludedCharacters_; }

    // Read and set from any thread.
    std::shared_ptr<VXPasswordGeneratorSettingsValidator> validator() const { return validator_.load(); }
    void setValidator(std::shared_ptr<VXPasswordGeneratorSettingsValidator> validator) {
        validator_.store(std::move(validator));
    }

    std::string className() const override { return "VXPasswordGeneratorSettings"; }

private:
    const std::int64_t length_;
    const bool includeUpperCaseLetters_;
    const bool includeDigits_;
    const bool includeSymbols_;
    const bool avoidAmbiguousCharacters_;
    const std::string customSymbols_;
    const std::string excludedCharacters_;
    std::atomic<std::shared_ptr<VXPasswordGeneratorSettingsValidator>> validator_;
};

using VXPasswordGeneratorSettingsPtr = std::shared_ptr<VXPasswordGeneratorSettings>;
