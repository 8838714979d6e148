#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/URL.h>

namespace platform {

// The desktop's workspace: which application opens a URL, and opening URLs.
// Applications are registered by URL scheme, and for file URLs by file
// extension. Every URL handed to open is recorded. Opening itself is done by
// an opener a host may install; without one nothing leaves the process.
class ORVEXSDKKIT_EXPORT Workspace {
public:
    // Gets the URL and answers whether it was handed on.
    using Opener = std::function<bool(const URL&)>;

    static Workspace& shared();

    void registerApplicationForScheme(const std::string& scheme, const URL& applicationURL);
    void registerApplicationForFileExtension(const std::string& extension, const URL& applicationURL);
    void removeAllApplications();
    // The registered application for the URL (schemes and extensions are
    // compared without regard to case); nothing when none is.
    std::optional<URL> urlForApplicationToOpenURL(const URL& url) const;

    // Records the URL, then hands it to the opener. Without an opener the
    // answer is whether an application is registered for the URL.
    bool openURL(const URL& url);
    void setOpener(Opener opener);
    std::vector<URL> openedURLs() const;
    void clearOpenedURLs();

private:
    Workspace() = default;

    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, URL>> schemes_;
    std::vector<std::pair<std::string, URL>> extensions_;
    std::vector<URL> opened_;
    Opener opener_;
};

}  // namespace platform
