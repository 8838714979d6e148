#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontManager.h"

// "Name, 13.0pt": the display name (the font name without one) and the
// point size in the shortest form that reads back as the same number.
std::string vx_humanReadableDescription(const platform::Font& font);
// The width of "W" laid out in this font without a size limit.
double vx_widthOfWCharacter(const platform::Font& font);

// The font manager's own delegate, through its "delegate" and
// "setDelegate:" messages; none, and no change, for a manager that does
// not answer them.
std::shared_ptr<platform::Object> vx_delegate(platform::FontManager& fontManager);
void setVx_delegate(platform::FontManager& fontManager, const std::shared_ptr<platform::Object>& delegate);
// Sends "changeFont:" with the font manager to its delegate (found through
// the manager's "vx_delegate") when the delegate answers it. Returns
// whether it was sent.
bool vx_forwardChangeFontToDelegateIfPossible(platform::FontManager& fontManager);
