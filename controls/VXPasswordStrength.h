#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

class VXLocalizer;

// How strong a password is, as the host's security analysis rates it.
enum class VXPasswordStrength : std::uint64_t {
    veryWeak = 0,
    weak = 1,
    soSo = 2,
    fair = 3,
    great = 4,
};

ORVEXSDKKIT_EXPORT std::optional<VXPasswordStrength> VXPasswordStrengthFromRawValue(std::uint64_t rawValue);
// "Very Weak", "Weak", "So-so", "Fair", "Great".
ORVEXSDKKIT_EXPORT std::string VXPasswordStrengthName(VXPasswordStrength strength);
// The five levels, very weak first.
ORVEXSDKKIT_EXPORT const std::array<VXPasswordStrength, 5>& VXPasswordStrengthAllCases();
// A host's strength function may answer a raw value above the strongest
// level (a strength reaches us only through a cast); colours and labels
// show such a value as the strongest level rather than as nothing.
ORVEXSDKKIT_EXPORT VXPasswordStrength VXPasswordStrengthClamped(VXPasswordStrength strength);

// Rates a password text.
using VXPasswordStrengthFunction = std::function<VXPasswordStrength(const std::string& password)>;

// The colours of the strength bar and label background, one per level.
class ORVEXSDKKIT_EXPORT VXPasswordFieldStrengthColors : public platform::Object {
public:
    // Every colour must be given; a missing one stops the program.
    VXPasswordFieldStrengthColors(platform::ColorPtr veryWeakColor, platform::ColorPtr weakColor,
                                  platform::ColorPtr soSoColor, platform::ColorPtr fairColor,
                                  platform::ColorPtr greatColor);
    VXPasswordFieldStrengthColors() = delete;

    // Dark red through orange and yellow to green, in calibrated RGB; one
    // set for the whole process.
    static std::shared_ptr<VXPasswordFieldStrengthColors> default_();

    const platform::ColorPtr& veryWeakColor() const { return veryWeakColor_; }
    const platform::ColorPtr& weakColor() const { return weakColor_; }
    const platform::ColorPtr& soSoColor() const { return soSoColor_; }
    const platform::ColorPtr& fairColor() const { return fairColor_; }
    const platform::ColorPtr& greatColor() const { return greatColor_; }

    // A value above the strongest level gets the strongest level's colour.
    const platform::ColorPtr& colorForStrength(VXPasswordStrength strength) const;

    std::string className() const override { return "VXPasswordFieldStrengthColors"; }

private:
    platform::ColorPtr veryWeakColor_;
    platform::ColorPtr weakColor_;
    platform::ColorPtr soSoColor_;
    platform::ColorPtr fairColor_;
    platform::ColorPtr greatColor_;
};

// The label texts shown beside the bar, one per level.
class ORVEXSDKKIT_EXPORT VXPasswordFieldStrengthLabels : public platform::Object {
public:
    VXPasswordFieldStrengthLabels(std::string veryWeakLabel, std::string weakLabel, std::string soSoLabel,
                                  std::string fairLabel, std::string greatLabel);
    VXPasswordFieldStrengthLabels() = delete;

    // The English level names, unlocalised; one set for the whole process.
    static std::shared_ptr<VXPasswordFieldStrengthLabels> default_();
    // A new set on every call, with the level names passed through the
    // localizer, very weak first.
    static std::shared_ptr<VXPasswordFieldStrengthLabels> defaultWithLocalizer(VXLocalizer& localizer);

    const std::string& veryWeakLabel() const { return veryWeakLabel_; }
    const std::string& weakLabel() const { return weakLabel_; }
    const std::string& soSoLabel() const { return soSoLabel_; }
    const std::string& fairLabel() const { return fairLabel_; }
    const std::string& greatLabel() const { return greatLabel_; }

    // A value above the strongest level gets the strongest level's label.
    const std::string& labelForStrength(VXPasswordStrength strength) const;
    // The five texts, very weak first.
    std::vector<std::string> allLabels() const;

    std::string className() const override { return "VXPasswordFieldStrengthLabels"; }

private:
    std::string veryWeakLabel_;
    std::string weakLabel_;
    std::string soSoLabel_;
    std::string fairLabel_;
    std::string greatLabel_;
};
