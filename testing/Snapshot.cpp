/*
 * Draws windows into PNG files, reads them back, and swaps in a recording graphics context for a
 * scope. Writing and reading find the file through the same path function, which works out the
 * folder anew on each call, so changing the folder between the two makes them look in different
 * places.
 */
#include <OrvexSDKKit/testing/Snapshot.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/testing/Failure.h>

namespace testkit {

namespace {

std::mutex& directoryMutex() {
    // Allocated once and never destroyed, so it stays usable while other static objects are torn
    // down at exit.
    static auto& mutex = *new std::mutex;
    return mutex;
}

std::filesystem::path& chosenDirectory() {
    static auto& directory = *new std::filesystem::path;
    return directory;
}

}  // namespace

std::filesystem::path snapshotDirectory() {
    {
        // The lock covers the copy into the return value as well as the check.
        std::lock_guard lock(directoryMutex());
        if (!chosenDirectory().empty()) return chosenDirectory();
    }
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("ORVEX_SNAPSHOT_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return std::filesystem::current_path() / "snapshots";
}

std::filesystem::path snapshotPath(const std::string& name) { return snapshotDirectory() / (name + ".png"); }

void setSnapshotDirectory(std::filesystem::path directory) {
    std::lock_guard lock(directoryMutex());
    // An empty path undoes the choice and brings back the environment variable or the default.
    chosenDirectory() = std::move(directory);
}

std::shared_ptr<platform::BitmapImageRep> writeSnapshot(platform::Window& window, const std::string& name) {
    auto bitmap = window.displayIntoBitmap();
    if (!bitmap) {
        reportFailure("the window " + name + " drew no bitmap");
        return nullptr;
    }
    auto png = bitmap->representationUsingType(platform::BitmapImageRep::FileType::png);
    if (!png) {
        reportFailure("the window " + name + " could not be encoded");
        // From here on a failure is reported but the bitmap is still returned; null means that
        // nothing was drawn.
        return bitmap;
    }
    const auto path = snapshotPath(name);
    std::error_code error;
    // A name such as "a/b" needs a subfolder, hence the parent path. An error here is not reported
    // by itself, but shows when the file cannot be opened.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png->bytes().data()), static_cast<std::streamsize>(png->bytes().size()));
    if (!file.good()) reportFailure("could not write " + path.string());
    return bitmap;
}

std::shared_ptr<platform::BitmapImageRep> readSnapshot(const std::string& name) {
    std::ifstream file(snapshotPath(name), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return platform::BitmapImageRep::imageRepWithData(platform::Data(std::move(bytes)));
}

RecordingScope::RecordingScope() : context_(std::make_shared<platform::RecordingGraphicsContext>()) {
    // Saving must come before the switch, since the destructor restores what was saved here.
    platform::GraphicsContext::saveCurrentGraphicsState();
    platform::GraphicsContext::setCurrent(context_);
}

RecordingScope::~RecordingScope() { platform::GraphicsContext::restoreCurrentGraphicsState(); }

}  // namespace testkit
