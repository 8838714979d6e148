#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// The picture of a token, as the host supplies it.
class ORVEXSDKKIT_EXPORT VXReplacementTokenImage {
public:
    virtual ~VXReplacementTokenImage() = default;
    // None shows the token without a picture.
    virtual std::shared_ptr<platform::Image> nsImage() = 0;
};

class VXReplacementToken;
using VXReplacementTokenPtr = std::shared_ptr<VXReplacementToken>;

// One entry of the host's tree of replacement tokens. The host builds and
// resolves them; the pickers only show them and hand on the chosen one.
// A token with children is a group and a separator is a line: neither is
// ever inserted. Tokens are objects so that menus and outlines can carry
// them as items.
class ORVEXSDKKIT_EXPORT VXReplacementToken : public platform::Object {
public:
    virtual std::string tokenPrefix() = 0;
    virtual std::string tokenSuffix() = 0;
    // The title of menu items, rows and submenus.
    virtual std::string displayName() = 0;
    // The whole text that goes in when the token is chosen, as it is.
    virtual std::string token() = 0;
    virtual std::shared_ptr<VXReplacementTokenImage> image() = 0;
    virtual bool isSeparator() = 0;
    virtual std::vector<VXReplacementTokenPtr> children() = 0;
    virtual std::shared_ptr<platform::Object> userData() = 0;
};

// Whether the token can be chosen: a leaf that is no separator.
ORVEXSDKKIT_EXPORT bool vx_isSelectableReplacementToken(VXReplacementToken& token);
// The token's picture, when it has an image that has one.
ORVEXSDKKIT_EXPORT std::shared_ptr<platform::Image> vx_replacementTokenPicture(VXReplacementToken& token);
