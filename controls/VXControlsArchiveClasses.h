#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Puts the dialogs' and controls' view classes into platform::ArchiveClasses
// under their class names, so that interface files (the framework's and a
// host's) can name them. A class of the same name that a host put there
// first stays. Runs once; the controllers that load interface files call it.
ORVEXSDKKIT_EXPORT void vx_registerControlsArchiveClasses();
