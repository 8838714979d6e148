#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/values/URL.h>

namespace platform {

// The whole content of the file at a file URL. Raises the platform's file
// read error (no such file, no permission, or any other failure), or the
// unsupported-scheme error for a URL that is no file URL.
ORVEXSDKKIT_EXPORT Data contentsOfFile(const URL& fileURL);

// Replaces the file's content as a whole: the bytes go into a new file in the
// same folder, which is flushed and then renamed over the old one, so that a
// failed write leaves the old file as it was and readers never see half a
// file. The old file's permissions are kept. Raises the platform's file write
// error.
ORVEXSDKKIT_EXPORT void writeAtomically(const Data& data, const URL& fileURL);

}  // namespace platform
