#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/values/URL.h>

namespace platform {

class ImageGenerationController;

// A picture that flows with text, as on-device generation delivers an
// emoji-like result: asked for an image near a size, it gives a bitmap
// and says where and how large the picture is within it.
class ORVEXSDKKIT_EXPORT AdaptiveImageGlyph : public Object {
public:
    // No bitmap stands for a glyph that cannot render.
    AdaptiveImageGlyph(BitmapPtr bitmap, Point imageOffset, Size imageSize)
        : bitmap_(std::move(bitmap)), imageOffset_(imageOffset), imageSize_(imageSize) {}

    // Nothing when the glyph has no rendering; the out-parameters (which
    // may be null) are written only with a bitmap.
    virtual BitmapPtr imageForProposedSize(Size proposedSize, double scaleFactor, Point* imageOffset,
                                           Size* imageSize) const;

    std::string className() const override { return "AdaptiveImageGlyph"; }

private:
    BitmapPtr bitmap_;
    Point imageOffset_;
    Size imageSize_;
};

// The kinds of picture generation may make.
enum class ImageGenerationStyle { animation, illustration, sketch, emoji };

// What the caller asks of a generation; without options the controller
// keeps its own.
struct ORVEXSDKKIT_EXPORT ImageGenerationOptions {
    enum class Personalization { automatic, disabled };
    Personalization personalization = Personalization::automatic;
    // The result's size is chosen as close to this as the generator can.
    std::optional<Size> sizeClosestTo;
};

// Hears what the user made or that they gave up.
class ORVEXSDKKIT_EXPORT ImageGenerationControllerDelegate {
public:
    virtual ~ImageGenerationControllerDelegate() = default;
    virtual void imageGenerationControllerDidCreateImageAt(ImageGenerationController& controller, const URL& url) = 0;
    virtual void imageGenerationControllerDidCreateGlyph(ImageGenerationController&,
                                                         const std::shared_ptr<AdaptiveImageGlyph>&) {}
    virtual void imageGenerationControllerDidCancel(ImageGenerationController&) {}
};

// The system's on-device image generation, shown as a view controller. No
// generator exists on this system, so it reports itself unavailable unless
// an availability provider says otherwise; what the user creates comes in
// through the user... members, as a person's work in it would.
class ORVEXSDKKIT_EXPORT ImageGenerationController : public ViewController {
public:
    static bool isAvailable();
    // None puts back the system's answer (unavailable).
    static void setAvailabilityProvider(std::function<bool()> provider);

    std::shared_ptr<ImageGenerationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ImageGenerationControllerDelegate>& delegate) { delegate_ = delegate; }

    // Every style but emoji at first.
    const std::vector<ImageGenerationStyle>& allowedGenerationStyles() const { return allowedStyles_; }
    void setAllowedGenerationStyles(std::vector<ImageGenerationStyle> styles) { allowedStyles_ = std::move(styles); }
    std::optional<ImageGenerationStyle> selectedGenerationStyle() const { return selectedStyle_; }
    void setSelectedGenerationStyle(std::optional<ImageGenerationStyle> style) { selectedStyle_ = style; }
    const std::optional<ImageGenerationOptions>& options() const { return options_; }
    void setOptions(std::optional<ImageGenerationOptions> options) { options_ = std::move(options); }

    // What the user does: finishes an image (written to a file), an
    // emoji-like glyph, or cancels.
    void userCreatesImageAt(const URL& url);
    void userCreatesGlyph(const std::shared_ptr<AdaptiveImageGlyph>& glyph);
    void userCancels();

    void loadView() override;
    std::string className() const override { return "ImageGenerationController"; }

private:
    std::weak_ptr<ImageGenerationControllerDelegate> delegate_;
    std::vector<ImageGenerationStyle> allowedStyles_{ImageGenerationStyle::animation,
                                                     ImageGenerationStyle::illustration, ImageGenerationStyle::sketch};
    std::optional<ImageGenerationStyle> selectedStyle_;
    std::optional<ImageGenerationOptions> options_;
};

using ImageGenerationControllerPtr = std::shared_ptr<ImageGenerationController>;

}  // namespace platform
