#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Puts the computer picker's button into platform::ArchiveClasses under its
// class name, so that interface files can name it. A class of the same name
// that a host put there first stays. Runs once.
ORVEXSDKKIT_EXPORT void vx_registerDiscoveryArchiveClasses();
