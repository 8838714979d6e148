/*
 * Reads a token's state afresh on each call; a token without an image object yields a null
 * picture.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementToken.h>

bool vx_isSelectableReplacementToken(VXReplacementToken& token) {
    return !token.isSeparator() && token.children().empty();
}

std::shared_ptr<platform::Image> vx_replacementTokenPicture(VXReplacementToken& token) {
    auto image = token.image();
    return image ? image->nsImage() : nullptr;
}
