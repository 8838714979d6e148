/*
 * Runs the picker window and turns the user's choice into text. setSettings puts a new picker view
 * into the window's placeholder, and runAsModalSheet then loops until modalVal_ holds a decision.
 * Both buttons and the picker's double click reach decide, which stores that value and wakes the
 * loop. setHosts needs the picker view, so call it after setSettings.
 */
#include <OrvexSDKKit/discovery/VXComputerPickerWindowController.h>

#include <algorithm>

#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/discovery/VXDiscoveryArchiveClasses.h>
#include <OrvexSDKKit/extensions/ApplicationExtensions.h>
#include <OrvexSDKKit/extensions/MainThreadExtensions.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>

using Controller = VXComputerPickerWindowController;

Controller::VXComputerPickerWindowController(VXLocalizerPtr localizer, VXLoggerPtr logger,
                                             VXComputerPickerViewControllerResources::Ptr resources)
    : localizer_(std::move(localizer)), logger_(std::move(logger)), resources_(std::move(resources)) {
    // Done before the window loads, so that its interface file can name the picker button.
    vx_registerDiscoveryArchiveClasses();
}

Controller::~VXComputerPickerWindowController() { dropViewController(); }

void Controller::setUp() {
    platform::WindowController::setUp();
    // Wraps a member function as a selector handler. A call without arguments passes a null
    // sender; otherwise the first argument must hold exactly a shared_ptr to platform::Object, or
    // any_cast throws.
    auto action = [this](void (Controller::*member)(const std::shared_ptr<platform::Object>&)) {
        return [this, member](const platform::Arguments& arguments) -> std::any {
            (this->*member)(arguments.empty() ? nullptr
                                              : std::any_cast<std::shared_ptr<platform::Object>>(arguments[0]));
            return {};
        };
    };
    registerSelector(okAction, action(&Controller::buttonOK_action));
    registerSelector(cancelAction, action(&Controller::buttonCancel_action));
    platform::InterfaceFile::registerOutlet(*this, "viewPlaceholder", outlets_.viewPlaceholder);
    platform::InterfaceFile::registerOutlet(*this, "buttonCancel", outlets_.buttonCancel);
    platform::InterfaceFile::registerOutlet(*this, "buttonOK", outlets_.buttonOK);
}

std::shared_ptr<platform::Bundle> Controller::windowNibBundle() const { return platform::Bundle::framework(); }

void Controller::windowDidLoad() {
    platform::WindowController::windowDidLoad();
    // Titles are set on the first load only. The localizer must not be null here, while a null
    // logger is tolerated.
    if (didLoad_) return;
    didLoad_ = true;
    if (auto button = outlets_.buttonCancel.lock()) button->setTitle(localizer_->localize("Cancel"));
    if (auto button = outlets_.buttonOK.lock()) button->setTitle(localizer_->localize("OK"));
}

std::string Controller::hosts() const { return viewController_ ? viewController_->hosts() : std::string(); }

void Controller::setHosts(const std::string& hosts) {
    if (!viewController_) return;
    auto textView = viewController_->outlets().textViewCustom.lock();
    if (!textView) return;
    std::string lines = hosts;
    // "a;b" becomes two lines, and "a;b;" gets an empty third one.
    std::replace(lines.begin(), lines.end(), ';', '\n');
    textView->setString(lines);
}

// Cuts the view, parent and delegate links before letting go, since someone else may still hold
// the view controller. The loaded check avoids asking for a view that was never needed.
void Controller::dropViewController() {
    if (!viewController_) return;
    if (viewController_->isViewLoaded()) viewController_->view()->removeFromSuperview();
    viewController_->removeFromParentViewController();
    viewController_->setDelegate({});
    viewController_.reset();
}

void Controller::setSettings(std::shared_ptr<VXComputerPickerSettings> settings) {
    settings_ = std::move(settings);
    dropViewController();
    // Called for its side effect: loading the window connects the placeholder outlet read next.
    window();
    auto placeholder = outlets_.viewPlaceholder.lock();
    if (!placeholder || !settings_) return;
    viewController_ = platform::create<VXComputerPickerViewController>(localizer_, logger_, resources_, settings_);
    // shared_from_this needs a shared owner, so this cannot run on a stack object. The picker
    // keeps the delegate weakly, so the two controllers form no ownership cycle.
    viewController_->setDelegate(std::static_pointer_cast<Controller>(shared_from_this()));
    auto view = viewController_->view();
    view->setFrame(placeholder->bounds());
    using Mask = platform::View::AutoresizingMask;
    view->setAutoresizingMask(Mask::minXMargin | Mask::widthSizable | Mask::maxXMargin | Mask::minYMargin |
                              Mask::heightSizable | Mask::maxYMargin);
    placeholder->addSubview(view);
}

// modalVal_ is not reset here, so a second run after OK would skip the loop and return the current
// text at once.
std::optional<std::string> Controller::runAsModalSheet(const std::shared_ptr<platform::Window>& parentWindow) {
    auto window = this->window();
    if (!window) return std::nullopt;
    if (logger_) logger_->log("Showing computer picker window", VXLogLevel::debug, VXLogCategory::application(), "");
    auto parent = parentWindow ? parentWindow : vx_frontmostWindow(*platform::Application::shared());
    if (parent && parent->isVisible())
        parent->beginSheet(window);
    else
        window->setStyleMask(platform::Window::titled);

    auto session = platform::ModalSession::begin(window);
    auto& loop = platform::RunLoop::main();
    // Each pass handles the session's events, then sleeps until the run loop has work. After an OK
    // click modalVal_ is -1000 instead of -1002, and the next test ends the loop.
    while (modalVal_ == undecided) {
        // A session stopped from outside would otherwise run for ever.
        if (session->runOnce() != platform::ModalResponse::continue_) break;
        loop.runOnceWaiting();
    }
    session->end();
    // Only a window shown as a sheet has a sheet parent; the plain window is just ordered out.
    if (auto sheetParent = window->sheetParent()) sheetParent->endSheet(window);
    window->orderOut();
    // The picker view outlives the closed window, so its text can still be read here.
    if (modalVal_ == confirmed) return hosts();
    return std::nullopt;
}

void Controller::decide(std::int64_t value) {
    modalVal_ = value;
    // The waiting loop sees the decision at once.
    vx_tickleOnMainThread(platform::RunLoop::main(), true);
}

// The delegate hears first, so on the first click it still sees modalVal() as undecided. The
// decision is stored even without a delegate.
void Controller::buttonOK_action(const std::shared_ptr<platform::Object>&) {
    if (auto delegate = delegate_.lock()) delegate->computerPickerWindowControllerDidClickOK(*this);
    decide(confirmed);
}

void Controller::buttonCancel_action(const std::shared_ptr<platform::Object>&) {
    if (auto delegate = delegate_.lock()) delegate->computerPickerWindowControllerDidClickCancel(*this);
    decide(cancelled);
}

void Controller::computerPickerViewControllerDidDoubleClick(VXComputerPickerViewController&) {
    // A null sender is fine, as the action ignores it.
    buttonOK_action(nullptr);
}
