/*
 * Builds images from data, files, bundle resources or drawing handlers, chooses which
 * representation suits a drawing, and renders images to bitmaps. File and bundle loading both end
 * in withData(), while named() puts a process-wide table of shared images in front of that path.
 * Drawing goes through bestRepresentation(), which compares pixel sizes at the context's scale.
 * lockFocus() redirects the current context into a new bitmap, and unlockFocus() makes that bitmap
 * the image's sole representation, so the two are called as a pair.
 */
#include <OrvexSDKKit/platform/graphics/Image.h>

#include <OrvexSDKKit/platform/graphics/detail/SystemImages.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>
#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>

namespace platform {
namespace {

// Image files larger than this are not read at all; no bitmap within the
// decoder's limits needs that many bytes.
constexpr std::uintmax_t maximumFileSize = std::uintmax_t{1} << 30;

std::optional<Data> readFile(const std::string& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > maximumFileSize) return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and yields empty data; a file that has shrunk since its size
    // was taken fails here rather than giving a partly filled buffer.
    if (size > 0 && !stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return Data(std::move(bytes));
}

// One mutex guards both maps. They hold strong references, so an image stays alive while it is
// listed, even if no caller keeps it.
struct NamedImages {
    std::mutex mutex;
    std::map<std::string, ImagePtr> registered;
    std::map<std::string, ImagePtr> loaded;  // main-bundle resources by bundle path and name
};

// The table is never destroyed, so code running during static destruction can still use it.
NamedImages& namedImages() {
    static auto& images = *new NamedImages;
    return images;
}

// Rounds up so that a partly covered pixel is kept: 10.2 points at scale 2 give 20.4, hence 21
// pixels. The result 0 means no usable size; the negated comparison also sends NaN there.
std::int64_t pixelsFor(double points, double scale) {
    double pixels = std::ceil(points * scale);
    if (!(pixels >= 1) || pixels > static_cast<double>(Bitmap::maximumSide)) return 0;
    return static_cast<std::int64_t>(pixels);
}

std::shared_ptr<BitmapImageRep> asBitmap(const ImageRepPtr& representation) {
    return std::dynamic_pointer_cast<BitmapImageRep>(representation);
}

}  // namespace

struct Image::Focus {
    std::shared_ptr<BitmapImageRep> representation;
    std::shared_ptr<BitmapGraphicsContext> context;
    // Last, so that the caller's context is current again before the
    // bitmap's context goes.
    std::optional<GraphicsContextScope> current;
};

// No size is set on the image, so size() keeps following the first representation.
ImagePtr Image::withData(const Data& data) {
    auto representation = BitmapImageRep::imageRepWithData(data);
    if (!representation) return nullptr;
    auto image = std::make_shared<Image>();
    image->addRepresentation(representation);
    return image;
}

ImagePtr Image::contentsOfFile(const std::string& path) {
    auto data = readFile(path);
    return data ? withData(*data) : nullptr;
}

ImagePtr Image::withDrawingHandler(Size size, bool flipped, std::function<bool(const Rect&)> handler) {
    auto image = std::make_shared<Image>(size);
    image->addRepresentation(std::make_shared<CustomImageRep>(size, flipped, std::move(handler)));
    return image;
}

ImagePtr Image::fromBundleResource(const Bundle& bundle, const std::string& name) {
    // An absolute name would lead out of the bundle.
    if (name.empty() || name.front() == '/') return nullptr;
    auto dot = name.rfind('.');
    std::optional<std::string> path;
    // "photo.png" is looked up as "photo" of type "png". A name whose only dot comes first is not
    // split, and a split name that isn't found is tried again whole with each extension below.
    if (dot != std::string::npos && dot > 0) path = bundle.pathForResource(name.substr(0, dot), name.substr(dot + 1));
    for (const char* extension : {"png", "tiff", "tif", "jpg", "jpeg"}) {
        if (path) break;
        path = bundle.pathForResource(name, extension);
    }
    return path ? contentsOfFile(*path) : nullptr;
}

ImagePtr Image::named(const std::string& name) {
    auto& images = namedImages();
    // The lock is held through loading and decoding, so two threads asking for one name get the
    // same image. It is not recursive: nothing called from here may call named() or setName().
    std::lock_guard lock(images.mutex);
    if (auto found = images.registered.find(name); found != images.registered.end()) return found->second;
    if (auto bundle = Bundle::main()) {
        // The bundle path is part of the key, so equal names in different main bundles stay apart.
        // Failed loads are not recorded and are searched for again next time.
        auto key = bundle->bundlePath() + '\n' + name;
        if (auto found = images.loaded.find(key); found != images.loaded.end()) return found->second;
        if (auto image = fromBundleResource(*bundle, name)) {
            images.loaded.emplace(key, image);
            return image;
        }
    }
    return detail::standardImageNamed(name);
}

void Image::setName(std::string name) {
    auto& images = namedImages();
    std::lock_guard lock(images.mutex);
    // Empty when no shared_ptr owns the image, as during construction; the name is then stored
    // without being registered.
    auto self = std::dynamic_pointer_cast<Image>(weak_from_this().lock());
    if (!name_.empty()) {
        auto found = images.registered.find(name_);
        // The entry may belong to another image of the same name, because emplace below never
        // replaces a holder. Only this image's own entry is given up.
        if (found != images.registered.end() && found->second == self) images.registered.erase(found);
    }
    name_ = std::move(name);
    if (self && !name_.empty()) images.registered.emplace(name_, self);
}

Size Image::size() const {
    if (sizeSet_ || representations_.empty()) return size_;
    return representations_.front()->size();
}

void Image::addRepresentation(ImageRepPtr representation) {
    if (representation) representations_.push_back(std::move(representation));
}

void Image::removeRepresentation(const ImageRepPtr& representation) { std::erase(representations_, representation); }

ImageRepPtr Image::bestRepresentation(const Rect& rect, const GraphicsContext* context) const {
    if (representations_.empty()) return nullptr;
    double scale = context ? context->backingScaleFactor() : 1.0;
    auto wide = static_cast<std::int64_t>(std::ceil(rect.width() * scale));
    auto high = static_cast<std::int64_t>(std::ceil(rect.height() * scale));
    ImageRepPtr vector, largeEnough, largest;
    auto area = [](const ImageRepPtr& r) { return r->pixelsWide() * r->pixelsHigh(); };
    for (const auto& representation : representations_) {
        if (representation->isVector()) {
            if (!vector) vector = representation;
            continue;
        }
        if (!asBitmap(representation)) continue;
        // An exact bitmap wins even after a vector was seen, which is why the vector is only
        // remembered above. For 16 by 16 points at scale 2, a 32-pixel bitmap returns at once;
        // with just 16 and 64, the 64 is chosen.
        if (representation->pixelsWide() == wide && representation->pixelsHigh() == high) return representation;
        if (representation->pixelsWide() >= wide && representation->pixelsHigh() >= high &&
            (!largeEnough || area(representation) < area(largeEnough)))
            largeEnough = representation;
        if (!largest || area(representation) > area(largest)) largest = representation;
    }
    if (vector) return vector;
    if (largeEnough) return largeEnough;
    if (largest) return largest;
    // Reached only when the list holds neither vectors nor bitmaps, such as a lone drawing
    // handler.
    return representations_.front();
}

bool Image::draw(const Rect& rect, std::optional<Rect> from, CompositingOperation operation, double fraction) const {
    auto context = GraphicsContext::current();
    if (!context) return false;
    auto representation = bestRepresentation(rect, context.get());
    if (!representation) return false;
    std::optional<Rect> source;
    Size own = size(), theirs = representation->size();
    if (from && own.width > 0 && own.height > 0) {
        // Converts from the image's points to the representation's: with an image 100 wide and a
        // representation 50 wide, x 20 and width 40 become 10 and 20. An image without extent
        // would divide by zero, so `from` is then ignored.
        double sx = theirs.width / own.width, sy = theirs.height / own.height;
        source = Rect{from->minX() * sx, from->minY() * sy, from->width() * sx, from->height() * sy};
    }
    return representation->draw(*context, rect, source, operation, fraction);
}

void Image::lockFocus() {
    // Locking again without unlocking starts over from the caller's context.
    focus_.reset();
    // Held locally until the end: if the drawing below throws, its destruction puts the caller's
    // context back and focus_ stays empty.
    auto focus = std::make_shared<Focus>();
    double scale = mainScreenBackingScaleFactor().value_or(1.0);
    Size points = size();
    focus->representation = BitmapImageRep::create(pixelsFor(points.width, scale), pixelsFor(points.height, scale));
    if (focus->representation) {
        focus->representation->setSize(points);
        focus->context = BitmapGraphicsContext::create(*focus->representation);
    }
    // Must come before draw(), which uses the current context. Without a bitmap this makes no
    // context current, so drawing until unlockFocus() doesn't land in the caller's context.
    focus->current.emplace(focus->context);
    if (focus->context && !representations_.empty())
        draw(Rect{{0, 0}, points}, std::nullopt, CompositingOperation::copy, 1.0);
    focus_ = std::move(focus);
}

// Call on the thread that locked, and unlock nested images in reverse order. After locking A then
// B, unlocking A first would let B's unlock make A's context current again.
void Image::unlockFocus() {
    if (!focus_) return;
    auto focus = std::move(focus_);
    if (focus->context) focus->context->flush();
    focus->current.reset();
    // If no bitmap could be made, the old representations stay.
    if (focus->representation) {
        representations_.clear();
        representations_.push_back(focus->representation);
    }
}

BitmapPtr Image::cgImage(std::optional<Rect> proposedRect, const GraphicsContext* context) const {
    Rect rect = proposedRect.value_or(Rect{{0, 0}, size()});
    if (rect.isEmpty()) return nullptr;
    auto representation = bestRepresentation(rect, context);
    if (!representation) return nullptr;
    double scale = context ? context->backingScaleFactor() : 1.0;
    auto wide = pixelsFor(rect.width(), scale), high = pixelsFor(rect.height(), scale);
    // Only the image's full bounds qualify, since a bitmap's pixels cover the whole image. The
    // caller receives a copy, not the representation's own bitmap.
    if (auto bitmap = asBitmap(representation);
        bitmap && bitmap->pixelsWide() == wide && bitmap->pixelsHigh() == high && rect == Rect{{0, 0}, size()})
        return bitmap->bitmap()->copy();

    auto pixels = Bitmap::create(wide, high);
    if (!pixels) return nullptr;
    auto target = BitmapGraphicsContext::create(pixels, rect.size);
    // Moves the rectangle's corner to the bitmap's origin: for a rectangle at (10, 5), the point
    // (10, 5) lands on (0, 0).
    target->translate(-rect.minX(), -rect.minY());
    representation->draw(*target, rect, std::nullopt, CompositingOperation::copy, 1.0);
    target->flush();
    return pixels;
}

std::shared_ptr<Object> Image::copy() const {
    auto image = std::make_shared<Image>();
    copyStateTo(*image);
    return image;
}

// The name is assigned directly, so the copy is not registered and named() still finds the
// original. A focus in progress is not carried over.
void Image::copyStateTo(Image& other) const {
    other.size_ = size_;
    other.sizeSet_ = sizeSet_;
    other.template_ = template_;
    other.name_ = name_;
    other.representations_.clear();
    for (const auto& representation : representations_)
        other.representations_.push_back(representation->copyRepresentation());
}

}  // namespace platform
