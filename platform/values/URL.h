#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An absolute or relative URL kept as its text, with its components parsed
// after RFC 3986.
class ORVEXSDKKIT_EXPORT URL {
public:
    URL() = default;
    // Nothing when the text is not a URL (empty, or with characters that a
    // URL cannot hold unencoded, such as a space).
    static std::optional<URL> fromString(std::string_view text);
    // A file URL of a path; a relative path is taken from the current
    // directory. A directory URL ends with "/".
    static URL fileURL(std::string_view path, bool isDirectory = false);

    const std::string& absoluteString() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    const std::optional<std::string>& host() const { return host_; }
    const std::optional<int>& port() const { return port_; }
    const std::optional<std::string>& user() const { return user_; }
    const std::optional<std::string>& password() const { return password_; }
    // The path, percent-decoded; a directory URL's trailing "/" is dropped
    // (except for the root).
    std::string path() const;
    const std::string& percentEncodedPath() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }
    bool isFileURL() const { return scheme_ == "file"; }
    bool hasDirectoryPath() const { return !path_.empty() && path_.back() == '/'; }

    // Query items in order, names and values percent-decoded; an item
    // without "=" has no value.
    std::vector<std::pair<std::string, std::optional<std::string>>> queryItems() const;

    std::string lastPathComponent() const;
    std::string pathExtension() const;
    // Nothing when the joined text is no URL (a component with a colon after
    // an empty authority becomes a port: "http://" and "a:b").
    std::optional<URL> appendingPathComponent(std::string_view component, bool isDirectory = false) const;

    friend bool operator==(const URL& a, const URL& b) { return a.text_ == b.text_; }

    static std::string percentDecode(std::string_view text);
    // Encodes every byte outside the unreserved set and `allowed`.
    static std::string percentEncode(std::string_view text, std::string_view allowed);

private:
    std::string text_;
    std::string scheme_;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
    std::optional<std::string> host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace platform
