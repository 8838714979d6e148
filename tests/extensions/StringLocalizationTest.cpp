#include <gtest/gtest.h>

#include <OrvexSDKKit/extensions/StringExtensions.h>

namespace {

// Answers with what it was asked, so that each shortcut shows which form it used.
class EchoLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    // Overriding these names would hide the base class's other overloads, which the using
    // declarations above keep visible.
    std::string localize(const std::string& key) override { return "[" + key + "]"; }
    std::string localize(const std::string& key, const std::vector<std::string>& arguments) override {
        std::string out = "printf:" + key;
        for (const auto& argument : arguments) out += "|" + argument;
        return out;
    }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>& arguments) override {
        std::string out = "composite:" + key;
        for (const auto& argument : arguments) out += "|" + argument;
        return out;
    }
};

TEST(StringLocalization, ShortcutsCallTheLocalizersForms) {
    EchoLocalizer localizer;
    EXPECT_EQ(vx_localized("Open", localizer), "[Open]");
    EXPECT_EQ(vx_localized("%@ of %@", localizer, "1", std::string("2")), "printf:%@ of %@|1|2");
    // A vector is taken as the argument list itself, not as one argument.
    EXPECT_EQ(vx_localized("%@", localizer, std::vector<std::string>{"x"}), "printf:%@|x");
    EXPECT_EQ(vx_localizedDotNETFormat("{0} and {1}", localizer, "a", "b"), "composite:{0} and {1}|a|b");
    // Without arguments the composite form is still used, not the plain lookup.
    EXPECT_EQ(vx_localizedDotNETFormat("none", localizer), "composite:none");
    EXPECT_EQ(vx_localizedDotNETFormat("{0}", localizer, std::vector<std::string>{"v"}), "composite:{0}|v");
}

}  // namespace
