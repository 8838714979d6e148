#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/Identity.h>
#include <OrvexSDKKit/platform/security/ScriptedAnswers.h>

namespace platform {

// The system's panel in which the user picks one of their identities.
// Headless: each modal run is answered by the next scripted answer.
class ORVEXSDKKIT_EXPORT IdentityChooserPanel final : public Object {
public:
    // What the user saw during a run.
    struct Presentation {
        std::vector<IdentityPtr> identities;
        std::string message;
        std::string informativeText;
        std::string defaultButtonTitle;
        std::string alternateButtonTitle;
    };
    // The button the user pressed and the identity selected then, if any.
    struct Answer {
        std::int64_t code;
        IdentityPtr selection;
    };
    using Responder = std::function<Answer(const Presentation&)>;

    static constexpr std::int64_t defaultReturn = 1;    // the default button
    static constexpr std::int64_t alternateReturn = 0;  // the alternate button

    IdentityChooserPanel();
    static std::shared_ptr<IdentityChooserPanel> shared();

    std::string informativeText() const;
    void setInformativeText(std::string text);
    std::string defaultButtonTitle() const;
    void setDefaultButtonTitle(std::string title);
    std::string alternateButtonTitle() const;
    void setAlternateButtonTitle(std::string title);

    // Shows the identities and blocks until the panel is answered; gives the
    // answer's code. The selection is read afterwards with identity().
    std::int64_t runModal(std::vector<IdentityPtr> identities, const std::string& message);
    IdentityPtr identity() const;

    void willAnswer(Responder responder) { answers_.add(std::move(responder)); }
    // Presses the default button with the identity at that index of the list
    // shown selected (none when the list is shorter).
    void willChoose(std::size_t index);
    void willCancel();
    std::size_t pendingAnswers() const { return answers_.pending(); }
    std::optional<Presentation> lastPresentation() const;

private:
    mutable std::mutex mutex_;
    std::string informativeText_;
    std::string defaultButtonTitle_;
    std::string alternateButtonTitle_;
    IdentityPtr selection_;
    std::optional<Presentation> lastPresentation_;
    ScriptedAnswers<Presentation, Answer> answers_;
};

}  // namespace platform
