#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Puts the property pages' view classes into platform::ArchiveClasses under
// their class names, so that interface files can name them; the classes
// built in code only stop the program when a file names them. A class of
// the same name that a host put there first stays. Runs once.
ORVEXSDKKIT_EXPORT void vx_registerPropertyPagesArchiveClasses();
