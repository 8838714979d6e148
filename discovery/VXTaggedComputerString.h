#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/base/Object.h>

// One computer entry: a computer name followed by optional tagged parts,
// "srv01<Name>Web</Name><Port>8080</Port><Protocol>HTTP</Protocol>". Users
// type these and connection documents store them, so parsing never fails:
// whatever cannot be read as a tagged part is dropped.
class ORVEXSDKKIT_EXPORT VXTaggedComputerString : public platform::Object {
public:
    using Ptr = std::shared_ptr<VXTaggedComputerString>;

    VXTaggedComputerString() = delete;
    VXTaggedComputerString(std::string computerName, std::optional<std::string> name, std::optional<std::int64_t> port,
                           std::optional<std::string> protocol);
    // Parses one entry text.
    explicit VXTaggedComputerString(std::string_view taggedString);

    // The host's initialiser, whose port is a number object.
    static Ptr initWithComputerName(std::string computerName, std::optional<std::string> name,
                                    std::optional<platform::Number> port, std::optional<std::string> protocol);

    const std::string& computerName() const { return computerName_; }
    const std::optional<std::string>& name() const { return name_; }
    std::optional<std::int64_t> port() const { return port_; }
    const std::optional<std::string>& protocol() const { return protocol_; }
    // The port as the host reads it.
    virtual std::optional<platform::Number> bridgedPort() const;

    // The entry written back as text: name, port and protocol parts in that
    // order, nothing escaped.
    virtual std::string taggedString() const;

    // One entry per non-blank line, in line order.
    static std::vector<Ptr> taggedComputerStrings(std::string_view lineBreakSeparatedStrings);
    // The entries' texts joined with ";".
    static std::string taggedStringsSeparatedBySemicolon(const std::vector<Ptr>& entries);

    std::string className() const override { return "VXTaggedComputerString"; }

private:
    std::string computerName_;
    std::optional<std::string> name_;
    std::optional<std::int64_t> port_;
    std::optional<std::string> protocol_;
};
