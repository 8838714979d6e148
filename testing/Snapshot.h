#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/RecordingGraphicsContext.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace testkit {

// The folder snapshots go to: the one set here, else $ORVEX_SNAPSHOT_DIR,
// else "snapshots" in the current folder. The SDK's own tests write to
// "<build>/snapshots".
std::filesystem::path snapshotDirectory();
void setSnapshotDirectory(std::filesystem::path directory);

// Where the picture of the name goes: "<snapshot directory>/<name>.png".
std::filesystem::path snapshotPath(const std::string& name);

// Draws the window's content (the display pass) and writes it as PNG to
// "<snapshot directory>/<name>.png", so that a person can open it and look.
// Returns the bitmap drawn; fails the test when nothing could be written.
std::shared_ptr<platform::BitmapImageRep> writeSnapshot(platform::Window& window, const std::string& name);

// The PNG file written for the name, decoded again.
std::shared_ptr<platform::BitmapImageRep> readSnapshot(const std::string& name);

// While it lives, a recording context is the current graphics context; the
// caller's context comes back afterwards.
class RecordingScope {
public:
    RecordingScope();
    ~RecordingScope();
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

    platform::RecordingGraphicsContext& context() { return *context_; }
    const std::vector<platform::RecordingGraphicsContext::Operation>& operations() const {
        return context_->operations();
    }

private:
    std::shared_ptr<platform::RecordingGraphicsContext> context_;
};

}  // namespace testkit
