#pragma once

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/views/detail/NamedBuilderTable.h>

namespace platform::detail {

// Puts the platform's own view classes into the table of archive classes.
void addPlatformArchiveClasses(NamedBuilderTable<ArchiveClasses::Factory>& table);

}  // namespace platform::detail
