#pragma once

#include <string>

#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace testkit {

// A window's views as indented text, one view a line, for failure messages:
// class, identifier, frame, what it shows (a field's text, a button's title
// and state) and whether it is hidden or has the focus:
//
//     Window "Server" (key)
//       View [0 0 400 300]
//         TextField #server [20 250 200 22] "office" (focused)
//         SecureTextField #password [20 220 200 22] secret of 8 characters
//         Button #save [300 20 80 32] "Save"
//
// A secret (the text of a secure field, of a password control or of a field
// editor inside one) is shown by its length only, so that a failure log
// never holds a password. The window's sheets follow it.
std::string outlineOfWindow(const platform::Window& window);
// The view and everything under it, indented by `depth` steps.
std::string outlineOfView(const platform::View& view, int depth = 0);

}  // namespace testkit
