#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/FontManager.h>

// "Name, 13.0pt": the display name (the font name without one) and the
// point size in the shortest form that reads back as the same number.
ORVEXSDKKIT_EXPORT std::string vx_humanReadableDescription(const platform::Font& font);
// The width of "W" laid out in this font without a size limit.
ORVEXSDKKIT_EXPORT double vx_widthOfWCharacter(const platform::Font& font);

// The font manager's own delegate, through its "delegate" and
// "setDelegate:" messages; none, and no change, for a manager that does
// not answer them.
ORVEXSDKKIT_EXPORT std::shared_ptr<platform::Object> vx_delegate(platform::FontManager& fontManager);
ORVEXSDKKIT_EXPORT void setVx_delegate(platform::FontManager& fontManager,
                                       const std::shared_ptr<platform::Object>& delegate);
// Sends "changeFont:" with the font manager to its delegate (found through
// the manager's "vx_delegate") when the delegate answers it. Returns
// whether it was sent.
ORVEXSDKKIT_EXPORT bool vx_forwardChangeFontToDelegateIfPossible(platform::FontManager& fontManager);
