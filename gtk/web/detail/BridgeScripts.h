#pragma once

#include <string>
#include <vector>

namespace orvex::gtk::detail {

// Page scripts reach the SDK's message handlers only through two scripts of
// the bridge, both in the top frame alone. The relay runs in the page's own
// world and gives it window.webkit.messageHandlers.<name>.postMessage for the
// handlers' names; each post becomes a window.postMessage to the top frame
// itself. The listener runs in the bridge's own world, where the handlers
// are registered: it takes only messages whose source is the top frame's
// own window and passes them on with the origin of the document as its own
// world sees it, which no page script can change.
std::string relayScript(const std::vector<std::string>& handlerNames);
const std::string& listenerScript();

// The member of a relayed message that names its handler.
inline constexpr const char* relayedNameKey = "__orvexScriptMessage__";

}  // namespace orvex::gtk::detail
