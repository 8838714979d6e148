#pragma once

#include <gdk/gdk.h>

#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

namespace orvex::gtk::detail {

// What a pasteboard of the model holds, as GDK content for the desktop's
// clipboard or a drag: plain text (text marked concealed with the hint that
// clipboard managers honour to keep no history of it), a PNG image, a file
// URL as a URI list. A new reference; none for a pasteboard without any.
GdkContentProvider* contentProviderFor(const platform::Pasteboard& pasteboard);

}  // namespace orvex::gtk::detail
