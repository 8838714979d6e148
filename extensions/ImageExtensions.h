#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// Extra operations on images and bitmaps. Each runs on the caller's thread
// and reports failure only by giving nothing. Unless said otherwise they
// return a new image and leave their argument as it was.

// The named image (platform::Image::named) itself, not a copy, with its
// template flag set; nothing when there is none.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_named(const std::string& name, bool isTemplate);
// The bundle's image resource of that name.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_image(const std::string& name, const platform::Bundle& bundle);
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_image(const std::string& name, const platform::Bundle& bundle,
                                               bool isTemplate);
// A vector file is read as one image (nothing when it cannot be); otherwise
// the bitmap files at both paths (the second one only when given and not
// empty) become the representations, which never gives nothing.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageWithFilePath(const std::string& filePath,
                                                           const std::optional<std::string>& retinaFilePath,
                                                           bool isVector);
// An image of the bitmaps that decode, in order; its size is not set.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageWithBitmapData(const std::optional<platform::Data>& bitmapData,
                                                             const std::optional<platform::Data>& retinaBitmapData);

ORVEXSDKKIT_EXPORT std::optional<platform::Data> vx_pngData(const platform::Image& image);
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_base64EncodedPNGString(const platform::Image& image);
// Base64 text (characters outside the alphabet are skipped) of an image in
// any format the decoder reads.
ORVEXSDKKIT_EXPORT platform::BitmapImageRepPtr vx_bitmapImageRepWithBase64String(const std::string& text);
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageWithBase64String(const std::string& text);
// The same, as shortcuts on text.
ORVEXSDKKIT_EXPORT platform::BitmapImageRepPtr vx_bitmapImageRepresentationFromBase64(const std::string& text);
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageFromBase64(const std::string& text);

// The image re-drawn at a size in points, with high-quality interpolation.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_resizedImage(const platform::Image& image, platform::Size size);
// A copy of the image with its size set to width by height; nothing when the
// copy is not an image. The representations are not re-drawn.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_copyWithSize(const platform::Image& image, double width, double height);
// Sets the image's own size so that its longer side (or, without the aspect
// ratio, both sides) is `side`. An image without size becomes side × side.
ORVEXSDKKIT_EXPORT void vx_setUniformSize(platform::Image& image, double side, bool maintainAspectRatio);
// A bitmap of the image at the main screen's scale, sized in points as the
// image; nothing for an image smaller than one point. The caller's current
// graphics context stays current.
ORVEXSDKKIT_EXPORT platform::BitmapImageRepPtr vx_generatedBitmapImageRepresentation(const platform::Image& image);

// The image cut out by the mask at each size: the image re-drawn at the size
// keeps its pixels where the mask (drawn at the same size) is opaque and
// loses them where it is transparent. Nothing when any size fails.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageWithMask(const platform::Image& image, const platform::Image& mask,
                                                       const std::vector<platform::Size>& imageSizes);
// Each bitmap of the image with the overlay drawn over it; other kinds of
// representation are left out.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageWithOverlay(const platform::Image& image, const platform::Image& overlay);
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_maskedImageWithOverlay(const platform::Image& image,
                                                                const platform::Image& overlay,
                                                                const platform::Image& maskImage,
                                                                const std::vector<platform::Size>& imageSizes);
// Each bitmap tinted (see vx_tintedImageRepresentation); an image without a
// bitmap that tints is tinted from its generated bitmap instead.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_tintedImage(const platform::Image& image, const platform::Color& tintColor);
ORVEXSDKKIT_EXPORT platform::ImageRepPtr vx_tintedImageRepresentation(const platform::BitmapImageRep& representation,
                                                                      const platform::Color& tintColor);
// The image drawn at the opacity.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_dimmedImage(const platform::Image& image, double alpha);
// The image with every colour channel inverted; nothing for an image that
// has no pixels to give.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_invertedImage(const platform::Image& image);
// A swatch filled with the colour, drawn on demand; a corner radius above 0
// rounds its corners.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_imageWithColor(const platform::ColorPtr& color, platform::Size size,
                                                        double cornerRadius);
