/*
 * Runs a window modally on the main run loop, taking input from queued scripted actions or from a
 * person at a display. runModal begins a session, then alternates runOnce with a wait for as long
 * as the answer is continue_, and ends the session before it returns the code. Sessions sit on one
 * shared stack of weak pointers, through which stop finds the innermost; it records a code that a
 * later runOnce returns. A scripted action becomes a timer on the main loop, one per session at a
 * time.
 */
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>

#include <algorithm>
#include <vector>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

// Innermost last; touched on the main thread only.
std::vector<std::weak_ptr<ModalSession>>& sessionStack() {
    // Allocated once and never freed, so the stack stays usable while other static objects are
    // being destroyed at exit.
    static auto& stack = *new std::vector<std::weak_ptr<ModalSession>>;
    return stack;
}

std::shared_ptr<Button> buttonTagged(const View& view, std::int64_t tag) {
    for (const auto& subview : view.subviews()) {
        // Depth first: a button is tested before its own subviews, and the first match wins when
        // tags repeat. The view passed in at the top is not tested itself.
        if (auto button = std::dynamic_pointer_cast<Button>(subview); button && button->tag() == tag) return button;
        if (auto found = buttonTagged(*subview, tag)) return found;
    }
    return nullptr;
}

std::string describe(const Window& window) { return "the modal session of the window \"" + window.title() + "\""; }

}  // namespace

UserAction clickButtonTagged(std::int64_t tag, double delay) {
    return {"click the button tagged " + std::to_string(tag),
            ModalWindowAnswer{delay, [tag](Window& window) {
                                  auto button = window.contentView() ? buttonTagged(*window.contentView(), tag)
                                                                     : nullptr;
                                  if (!button)
                                      fatal("The scripted user cannot click the button tagged " + std::to_string(tag) +
                                            " in " + describe(window) + ": there is none");
                                  button->performClick();
                              }}};
}

ModalSession::ModalSession(const std::shared_ptr<Window>& window) : window_(window) {}

std::shared_ptr<ModalSession> ModalSession::begin(const std::shared_ptr<Window>& window) {
    if (!window) fatal("A modal session needs a window");
    auto session = std::make_shared<ModalSession>(window);
    if (!window->isVisible()) window->orderFront();
    window->makeKeyWindow();
    // The stack does not keep the session alive; the caller must hold the returned pointer. If it
    // lets go without calling end, the entry expires and current drops it.
    sessionStack().push_back(session);
    return session;
}

std::shared_ptr<ModalSession> ModalSession::current() {
    auto& stack = sessionStack();
    while (!stack.empty()) {
        if (auto session = stack.back().lock(); session && !session->ended_) return session;
        stack.pop_back();
    }
    return nullptr;
}

void ModalSession::stop(ModalResponse code) {
    // Without a running session this does nothing. A second stop before the next runOnce replaces
    // the first code.
    if (auto session = current()) session->stopCode_ = code;
}

ModalResponse ModalSession::runModal(const std::shared_ptr<Window>& window) {
    auto session = begin(window);
    ModalResponse code;
    while ((code = session->runOnce()) == ModalResponse::continue_) session->waitForNextPass();
    session->end();
    return code;
}

void ModalSession::waitForNextPass() {
    // A scripted answer on its way comes from the main loop's timers; the
    // person at a display comes through theirs.
    auto application = Application::shared();
    // A scheduled scripted action is a timer of the main loop, so that loop is waited on even when
    // a person is present.
    if (!pendingAction_ && application->waitsForLiveUser())
        application->liveUser()->waitForInput();
    else
        RunLoop::main().runOnceWaiting();
}

ModalResponse ModalSession::runOnce() {
    if (ended_) return ModalResponse::abort;
    // A code set between two runs is answered at once, before the loop does more work.
    if (stopCode_) return *stopCode_;
    auto& loop = RunLoop::main();
    loop.runOnce();
    // The loop's work may have called stop. Without this second look, the next scripted action
    // would be taken from the queue for a session already stopped.
    if (stopCode_) return *stopCode_;
    // The user acts when the application waits for nobody but them; a
    // person at a display acts by themselves.
    if (!pendingAction_ && loop.pendingTimerCount() == 0 && !Application::shared()->waitsForLiveUser())
        takeUsersAction();
    return ModalResponse::continue_;
}

void ModalSession::takeUsersAction() {
    auto window = this->window();
    if (!window) fatal("A modal session outlived its window");
    auto answer = Application::shared()->user().next<ModalWindowAnswer>(describe(*window));
    std::weak_ptr<ModalSession> weakSession = std::static_pointer_cast<ModalSession>(shared_from_this());
    // Even a delay of 0 goes through the loop: this runOnce still answers continue_, the wait lets
    // the timer fire, and if act stops the session the following runOnce returns the code. The
    // weak pointer keeps the timer from prolonging the session's life.
    pendingAction_ = RunLoop::main().schedule(answer.delay, [weakSession, act = std::move(answer.act)] {
        auto session = weakSession.lock();
        if (!session) return;
        // Cleared before act runs, so an end called from within act does not cancel the timer that
        // is firing.
        session->pendingAction_.reset();
        auto window = session->window();
        if (!window || !act) return;
        auto target = window->attachedSheet() ? window->attachedSheet() : window;
        act(*target);
    });
}

void ModalSession::end() {
    if (ended_) return;
    ended_ = true;
    if (pendingAction_) RunLoop::main().cancel(*pendingAction_);
    pendingAction_.reset();
    auto& stack = sessionStack();
    // Removes this session wherever it stands, since an outer one may end before an inner one, and
    // sweeps out expired entries too.
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [this](const std::weak_ptr<ModalSession>& entry) {
                                   auto session = entry.lock();
                                   return !session || session.get() == this;
                               }),
                stack.end());
}

}  // namespace platform
