/*
 * Stands in for a modal trust panel by recording what would be shown and returning a scripted
 * answer. The mutex guards the button title and the last presentation.
 */
#include <OrvexSDKKit/platform/security/CertificateTrustPanel.h>

namespace platform {

CertificateTrustPanel::CertificateTrustPanel() : answers_("The certificate trust panel") {}

std::shared_ptr<CertificateTrustPanel> CertificateTrustPanel::shared() {
    // The shared pointer itself lives on the heap and is never destroyed, so the panel outlasts
    // static destruction.
    static auto& panel = *new std::shared_ptr<CertificateTrustPanel>(std::make_shared<CertificateTrustPanel>());
    return panel;
}

std::string CertificateTrustPanel::alternateButtonTitle() const {
    std::lock_guard lock(mutex_);
    return alternateButtonTitle_;
}

void CertificateTrustPanel::setAlternateButtonTitle(std::string title) {
    std::lock_guard lock(mutex_);
    alternateButtonTitle_ = std::move(title);
}

std::int64_t CertificateTrustPanel::runModal(const TrustPtr& trust, const std::string& message) {
    // Reads the title through the locking getter, so this has to happen before the mutex is taken
    // below.
    Presentation presentation{trust, message, alternateButtonTitle()};
    {
        std::lock_guard lock(mutex_);
        // Stored before the answer is requested, and the lock is dropped first, so a responder can
        // call lastPresentation and see the current run.
        lastPresentation_ = presentation;
    }
    return answers_.answer(presentation);
}

std::optional<CertificateTrustPanel::Presentation> CertificateTrustPanel::lastPresentation() const {
    std::lock_guard lock(mutex_);
    return lastPresentation_;
}

}  // namespace platform
