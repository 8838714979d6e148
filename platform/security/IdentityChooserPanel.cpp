/*
 * Runs an identity chooser without a screen. Responders are queued through willAnswer(), directly
 * or by willChoose() and willCancel(), and runModal() records what would have been shown, takes
 * the next responder and keeps its selection for identity(). Queue the answer before the run,
 * since a run that finds the queue empty ends the program.
 */
#include <OrvexSDKKit/platform/security/IdentityChooserPanel.h>

namespace platform {

IdentityChooserPanel::IdentityChooserPanel() : answers_("The identity chooser panel") {}

// Allocated once and never freed, so the panel can still be used while other statics are being
// destroyed.
std::shared_ptr<IdentityChooserPanel> IdentityChooserPanel::shared() {
    static auto& panel = *new std::shared_ptr<IdentityChooserPanel>(std::make_shared<IdentityChooserPanel>());
    return panel;
}

#define VX_PANEL_TEXT(getter, setter, member)              \
    std::string IdentityChooserPanel::getter() const {     \
        std::lock_guard lock(mutex_);                      \
        return member;                                     \
    }                                                      \
    void IdentityChooserPanel::setter(std::string value) { \
        std::lock_guard lock(mutex_);                      \
        member = std::move(value);                         \
    }

VX_PANEL_TEXT(informativeText, setInformativeText, informativeText_)
VX_PANEL_TEXT(defaultButtonTitle, setDefaultButtonTitle, defaultButtonTitle_)
VX_PANEL_TEXT(alternateButtonTitle, setAlternateButtonTitle, alternateButtonTitle_)

#undef VX_PANEL_TEXT

std::int64_t IdentityChooserPanel::runModal(std::vector<IdentityPtr> identities, const std::string& message) {
    Presentation presentation;
    {
        std::lock_guard lock(mutex_);
        // Cleared first, so that identity() gives null during the run instead of the choice from
        // an earlier one.
        selection_ = nullptr;
        presentation = {std::move(identities), message, informativeText_, defaultButtonTitle_, alternateButtonTitle_};
        lastPresentation_ = presentation;
    }
    // The lock is released here because the responder is the caller's code and may call back into
    // the panel, for instance lastPresentation(); the mutex is not recursive.
    Answer answer = answers_.answer(presentation);
    std::lock_guard lock(mutex_);
    selection_ = std::move(answer.selection);
    return answer.code;
}

IdentityPtr IdentityChooserPanel::identity() const {
    std::lock_guard lock(mutex_);
    return selection_;
}

void IdentityChooserPanel::willChoose(std::size_t index) {
    willAnswer([index](const Presentation& presentation) {
        // An index past the end still presses the default button: willChoose(2) on a list of two
        // makes runModal() return 1 with a null selection.
        IdentityPtr chosen = index < presentation.identities.size() ? presentation.identities[index] : nullptr;
        return Answer{defaultReturn, chosen};
    });
}

void IdentityChooserPanel::willCancel() {
    willAnswer([](const Presentation&) { return Answer{alternateReturn, nullptr}; });
}

std::optional<IdentityChooserPanel::Presentation> IdentityChooserPanel::lastPresentation() const {
    std::lock_guard lock(mutex_);
    return lastPresentation_;
}

}  // namespace platform
