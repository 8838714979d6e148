/*
 * Shows the token outline in a popover and passes its outcome on. The view controller reports to
 * this object, which closes the popover or forwards the chosen token to the picker delegate.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensPopoverController.h>

using Controller = VXReplacementTokensPopoverController;

// The view controller gets a copy before tokens_ takes the vector by move. This relies on
// viewController_ being declared before tokens_, since members are initialized in declaration
// order.
Controller::VXReplacementTokensPopoverController(std::vector<VXReplacementTokenPtr> tokens)
    : viewController_(std::make_shared<VXReplacementTokensViewController>(tokens)),
      popover_(std::make_shared<platform::Popover>()),
      tokens_(std::move(tokens)) {
    popover_->setBehavior(platform::Popover::Behavior::transient);
    popover_->setContentViewController(viewController_);
}

// shared_from_this() needs an owning shared pointer, so the link cannot be made in the
// constructor.
void Controller::setUp() {
    viewController_->setDelegate(
        std::dynamic_pointer_cast<VXReplacementTokensViewControllerDelegate>(shared_from_this()));
}

Controller::~VXReplacementTokensPopoverController() { viewController_->setDelegate(nullptr); }

void Controller::showRelativeToView(const std::shared_ptr<platform::View>& view) {
    // The empty rectangle stands for the whole bounds of the view.
    popover_->show({{0, 0}, {0, 0}}, view, platform::RectEdge::maxY);
}

void Controller::close() { popover_->close(); }

void Controller::tokensViewControllerShouldClose(VXReplacementTokensViewController&) { close(); }

void Controller::tokensViewControllerDidSelectToken(VXReplacementTokensViewController&,
                                                    const VXReplacementTokenPtr& token) {
    if (auto delegate = this->delegate()) delegate->replacementTokenPickerDidSelectToken(*this, token);
}
