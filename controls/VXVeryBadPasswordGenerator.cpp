/*
 * Turns password settings into random text in two steps: a pool of allowed characters is joined
 * from fixed sets, then one pool index is drawn per character. The pool is built on the first
 * generate() call with a positive length and kept by the generator, while the length is read from
 * the settings on every call. Lower-case letters go in unconditionally, so the pool is not empty
 * when an index is drawn.
 */
#include <OrvexSDKKit/controls/VXVeryBadPasswordGenerator.h>

#include <string_view>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace {

struct CharacterSet {
    std::string_view normal;
    std::string_view reduced;  // without characters that are easily mistaken for others
    std::string_view pick(bool avoidAmbiguous) const { return avoidAmbiguous ? reduced : normal; }
};

constexpr CharacterSet lowerCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghijkmnpqrstuvwxyz"};
constexpr CharacterSet upperCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ACDEFHJKLMNPQRTUVWXYZ"};
constexpr CharacterSet digits{"0123456789", "23479"};
constexpr CharacterSet symbols{"!?@#$%&*()[]{}<>_-~=+.:;'/\\|", "?@#%&*()[]{}<>+"};

}  // namespace

VXVeryBadPasswordGenerator::VXVeryBadPasswordGenerator(VXPasswordGeneratorSettingsPtr settings)
    : VXVeryBadPasswordGenerator(std::move(settings), platform::RandomSource::system()) {}

VXVeryBadPasswordGenerator::VXVeryBadPasswordGenerator(VXPasswordGeneratorSettingsPtr settings,
                                                       std::shared_ptr<platform::RandomSource> random)
    : settings_(std::move(settings)), random_(std::move(random)) {
    if (!settings_) platform::fatal("VXVeryBadPasswordGenerator needs settings");
    if (!random_) platform::fatal("VXVeryBadPasswordGenerator needs a random source");
}

std::string VXVeryBadPasswordGenerator::allowedCharactersFor(const VXPasswordGeneratorSettings& settings) {
    const bool avoid = settings.avoidAmbiguousCharacters();
    // With every option on, the pool holds 26 + 26 + 10 + 28 = 90 characters, or 24 + 21 + 5 + 15
    // = 65 when ambiguous ones are avoided.
    std::string pool(lowerCase.pick(avoid));
    if (settings.includeUpperCaseLetters()) pool += upperCase.pick(avoid);
    if (settings.includeDigits()) pool += digits.pick(avoid);
    if (settings.includeSymbols()) pool += symbols.pick(avoid);
    return pool;
}

std::string VXVeryBadPasswordGenerator::generate() {
    const std::int64_t length = settings_->length();
    // Leaving here keeps a negative length from the cast to size_t below, which would turn it into
    // a huge reservation.
    if (length <= 0) return {};
    if (!allowedCharacters_) allowedCharacters_ = allowedCharactersFor(*settings_);
    const std::string& pool = *allowedCharacters_;  // ASCII: one character per byte
    std::string password;
    password.reserve(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) password += pool[platform::uniformIndex(*random_, pool.size())];
    return password;
}
