/*
 * Saves a window's drawing as a PNG and reads such files back, both through snapshotPath(), so the
 * same name finds the same file. RecordingScope separately makes a recording context current for
 * its lifetime.
 */
#include "testkit/Snapshot.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace testkit {

std::filesystem::path snapshotPath(const std::string& name) {
    return std::filesystem::path(ORVEX_SNAPSHOT_DIR) / (name + ".png");
}

std::shared_ptr<platform::BitmapImageRep> writeSnapshot(platform::Window& window, const std::string& name) {
    auto bitmap = window.displayIntoBitmap();
    EXPECT_TRUE(bitmap) << "the window " << name << " drew no bitmap";
    if (!bitmap) return nullptr;
    auto png = bitmap->representationUsingType(platform::BitmapImageRep::FileType::png);
    EXPECT_TRUE(png) << "the window " << name << " could not be encoded";
    // An encoding failure still hands back the drawn bitmap; null means nothing was drawn.
    if (!png) return bitmap;
    const auto path = snapshotPath(name);
    // A name may contain slashes, so "menus/open" needs a "menus" directory, which ofstream would
    // not create.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png->bytes().data()), static_cast<std::streamsize>(png->bytes().size()));
    EXPECT_TRUE(file.good()) << "could not write " << path;
    return bitmap;
}

std::shared_ptr<platform::BitmapImageRep> readSnapshot(const std::string& name) {
    std::ifstream file(snapshotPath(name), std::ios::binary);
    // A file that cannot be opened yields no bytes and no failure here; the decoder then receives
    // empty data.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return platform::BitmapImageRep::imageRepWithData(platform::Data(std::move(bytes)));
}

RecordingScope::RecordingScope() : context_(std::make_shared<platform::RecordingGraphicsContext>()) {
    // Saving must precede setCurrent(), so that the destructor's restore brings back the previous
    // context.
    platform::GraphicsContext::saveCurrentGraphicsState();
    platform::GraphicsContext::setCurrent(context_);
}

RecordingScope::~RecordingScope() { platform::GraphicsContext::restoreCurrentGraphicsState(); }

}  // namespace testkit
