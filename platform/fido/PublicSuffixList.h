#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/fido/KeyClient.h>

namespace platform::fido {

// The public suffix list the system's libpsl serves (the newer of its
// built-in list and the installed one). Names are asked in lower-case ASCII;
// a name under no listed rule counts as a public suffix of one label, as the
// list's own "*" rule says.
ORVEXSDKKIT_EXPORT PublicSuffixPredicate systemPublicSuffixList();

}  // namespace platform::fido
