#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Puts the colour controls' classes into platform::ArchiveClasses under
// their class names, so that interface files can name them. A class of the
// same name that a host put there first stays. Runs once.
ORVEXSDKKIT_EXPORT void vx_registerPalettesArchiveClasses();
