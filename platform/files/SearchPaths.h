#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>
#include <vector>

namespace platform {

// The current user's Library folders, as the platform's file manager lists
// them: "Library" in the home folder ($HOME, else the user database's entry).
// Empty when the user has no home folder. The folders need not exist.
ORVEXSDKKIT_EXPORT std::vector<std::string> userLibraryDirectories();

}  // namespace platform
