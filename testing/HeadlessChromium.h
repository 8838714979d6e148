#pragma once

#include <string>

namespace testkit {

// Loads a page in Debian's Chromium, headless, and gives back the document
// as it stands once the page has loaded and its virtual time budget has run
// out. Throws when the browser is missing, fails or takes longer than a
// minute, so a test that needs it fails rather than passing unseen.
std::string dumpDocumentWithChromium(const std::string& url);

}  // namespace testkit
