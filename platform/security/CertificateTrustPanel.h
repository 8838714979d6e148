#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/ScriptedAnswers.h>
#include <OrvexSDKKit/platform/security/Trust.h>

namespace platform {

// The system's panel that shows a trust object's certificates and lets the
// user accept or reject them. Headless: each modal run is answered by the
// next scripted answer.
class ORVEXSDKKIT_EXPORT CertificateTrustPanel final : public Object {
public:
    // What the user saw during a run.
    struct Presentation {
        TrustPtr trust;
        std::string message;
        std::string alternateButtonTitle;
    };
    using Responder = std::function<std::int64_t(const Presentation&)>;

    static constexpr std::int64_t defaultReturn = 1;    // the default button
    static constexpr std::int64_t alternateReturn = 0;  // the alternate button

    CertificateTrustPanel();
    static std::shared_ptr<CertificateTrustPanel> shared();

    // Empty until a title is set; the panel then shows an alternate button.
    std::string alternateButtonTitle() const;
    void setAlternateButtonTitle(std::string title);

    // Shows the panel for the trust and blocks until it is answered; gives
    // the answer's result code.
    std::int64_t runModal(const TrustPtr& trust, const std::string& message);

    void willAnswer(Responder responder) { answers_.add(std::move(responder)); }
    void willAnswer(std::int64_t code) {
        willAnswer([code](const Presentation&) { return code; });
    }
    std::size_t pendingAnswers() const { return answers_.pending(); }
    std::optional<Presentation> lastPresentation() const;

private:
    mutable std::mutex mutex_;
    std::string alternateButtonTitle_;
    std::optional<Presentation> lastPresentation_;
    ScriptedAnswers<Presentation, std::int64_t> answers_;
};

}  // namespace platform
