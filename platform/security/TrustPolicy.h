#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

// What a trust evaluation checks besides the chain itself.
class ORVEXSDKKIT_EXPORT TrustPolicy final : public Object {
public:
    enum class Kind {
        basicX509,  // a valid chain to an anchor, within its validity dates
        sslServer,  // also fit for a TLS server, and naming the host when one is given
    };

    static constexpr std::string_view basicX509Identifier = "basicX509";
    static constexpr std::string_view sslIdentifier = "ssl";

    TrustPolicy(Kind kind, std::optional<std::string> hostname);

    static std::shared_ptr<TrustPolicy> basicX509();
    static std::shared_ptr<TrustPolicy> sslServer(std::optional<std::string> hostname);
    // A policy from its identifier, with an optional name (the host name for
    // the SSL policy); none for an identifier this platform does not offer.
    static std::shared_ptr<TrustPolicy> withIdentifier(std::string_view identifier,
                                                       std::optional<std::string> name = std::nullopt);

    Kind kind() const { return kind_; }
    const std::optional<std::string>& hostname() const { return hostname_; }

private:
    Kind kind_;
    std::optional<std::string> hostname_;
};

using TrustPolicyPtr = std::shared_ptr<TrustPolicy>;

}  // namespace platform
