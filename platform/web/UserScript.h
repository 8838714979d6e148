#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

namespace platform {

enum class UserScriptInjectionTime { atDocumentStart, atDocumentEnd };

// A script that a web view runs in every document it loads after the script
// was added, before or after the page's own scripts.
struct ORVEXSDKKIT_EXPORT UserScript {
    std::string source;
    UserScriptInjectionTime injectionTime = UserScriptInjectionTime::atDocumentStart;
    bool forMainFrameOnly = true;
};

}  // namespace platform
