#pragma once

#include <cairo.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/Bitmap.h>

namespace platform::detail {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoRelease {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using Cairo = std::unique_ptr<cairo_t, CairoRelease>;

// A drawing surface over the bitmap's own pixels; the bitmap must outlive it.
inline CairoSurface surfaceOver(Bitmap& bitmap) {
    return CairoSurface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.words()),
                                                            CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                                            bitmap.bytesPerRow()));
}

// Read-only use (a drawing source) of a bitmap that is not changed meanwhile.
inline CairoSurface surfaceOver(const Bitmap& bitmap) { return surfaceOver(const_cast<Bitmap&>(bitmap)); }

}  // namespace platform::detail
