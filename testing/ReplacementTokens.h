/*
 * Builds token trees in memory for tests that need a host's replacement tokens. A token takes its
 * names, children and separator flag at construction and hands them back unchanged; only the
 * picture is put in afterwards. The functions at the end make the common shapes, and their results
 * can be passed on as the children of a further group.
 */
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/propertypages/tokens/VXReplacementToken.h>

// Tokens in test failures by their names.
inline void PrintTo(const VXReplacementTokenPtr& token, std::ostream* out) {
    *out << (token ? "token \"" + token->displayName() + "\"" : std::string("no token"));
}

namespace testkit {

// A picture the host supplies for a token.
class TokenImage : public VXReplacementTokenImage {
public:
    explicit TokenImage(std::shared_ptr<platform::Image> image) : image_(std::move(image)) {}
    std::shared_ptr<platform::Image> nsImage() override { return image_; }

private:
    std::shared_ptr<platform::Image> image_;
};

// A token as a host builds one.
class Token : public VXReplacementToken {
public:
    Token(std::string displayName, std::string token, std::vector<VXReplacementTokenPtr> children = {},
          bool separator = false)
        : displayName_(std::move(displayName)),
          token_(std::move(token)),
          children_(std::move(children)),
          separator_(separator) {}

    // The delimiters are reported apart from token(), which returns its stored text as given and
    // adds nothing to it.
    std::string tokenPrefix() override { return "$"; }
    std::string tokenSuffix() override { return "$"; }
    std::string displayName() override { return displayName_; }
    std::string token() override { return token_; }
    std::shared_ptr<VXReplacementTokenImage> image() override { return image_; }
    bool isSeparator() override { return separator_; }
    std::vector<VXReplacementTokenPtr> children() override { return children_; }
    std::shared_ptr<platform::Object> userData() override { return nullptr; }

    // Until this is called, image() returns null.
    void setImage(std::shared_ptr<VXReplacementTokenImage> image) { image_ = std::move(image); }

private:
    std::string displayName_;
    std::string token_;
    std::vector<VXReplacementTokenPtr> children_;
    bool separator_;
    std::shared_ptr<VXReplacementTokenImage> image_;
};

// The token text carries the delimiters itself: leafToken("Name") has the display name "Name" and
// the token "$Name$".
inline std::shared_ptr<Token> leafToken(const std::string& name) {
    return std::make_shared<Token>(name, "$" + name + "$");
}
inline std::shared_ptr<Token> groupToken(const std::string& name, std::vector<VXReplacementTokenPtr> children) {
    return std::make_shared<Token>(name, "$" + name + "$", std::move(children));
}
// Both names are empty, so isSeparator() is what tells it from an ordinary token.
inline std::shared_ptr<Token> separatorToken(std::vector<VXReplacementTokenPtr> children = {}) {
    return std::make_shared<Token>("", "", std::move(children), true);
}

}  // namespace testkit
