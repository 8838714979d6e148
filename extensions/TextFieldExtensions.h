#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>

#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

// Remembers the selection of the field's editor on the field itself; a
// field that is not being edited forgets what it remembered.
ORVEXSDKKIT_EXPORT void vx_storeSelectedRange(platform::TextField& textField);
// Puts the remembered selection back into the field's editor, or else the
// fallback when there is one. Nothing happens when the field is not
// selectable or not being edited. The remembered range stays; a range
// beyond the editor's text is cut back to the text.
ORVEXSDKKIT_EXPORT void vx_restoreSelectedRange(platform::TextField& textField);
ORVEXSDKKIT_EXPORT void vx_restoreSelectedRange(platform::TextField& textField,
                                                std::optional<platform::Range> fallback);
