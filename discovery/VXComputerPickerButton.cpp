/*
 * Turns a click into one computer pick. The constructors all end in installCell, so the button has
 * an accessory cell however it was made, and setUp then connects the button to its own action. A
 * click comes through the registered selector to buttonAction, which finds the window through the
 * sender and runs a new picker controller with the stored settings and result handler.
 */
#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/discovery/VXComputerPickerController.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>

VXComputerPickerButton::VXComputerPickerButton() { installCell(); }

VXComputerPickerButton::VXComputerPickerButton(platform::Rect frame) : Button(frame) { installCell(); }

VXComputerPickerButton::VXComputerPickerButton(platform::ArchiveDecoder& decoder) : Button(decoder) { installCell(); }

VXComputerPickerButton::VXComputerPickerButton(platform::Rect frame, platform::CellPtr cell) : Button(frame) {
    // The given cell has to be in place first, because installCell reads it back through cell()
    // and decides by its type.
    Control::setCell(std::move(cell));
    installCell();
}

VXComputerPickerButton::~VXComputerPickerButton() {
    setTarget(nullptr);
    setAction({});
}

void VXComputerPickerButton::setUp() {
    Button::setUp();
    // shared_from_this needs an owning shared_ptr, which doesn't exist yet inside a constructor,
    // so this wiring waits for setUp.
    setTarget(shared_from_this());
    setAction(clickAction);
    registerSelector(clickAction, [this](const platform::Arguments& arguments) -> std::any {
        buttonAction(arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<platform::Object>>(arguments[0]));
        return {};
    });
}

void VXComputerPickerButton::installCell() {
    auto current = cell();
    // An accessory cell that is already there is kept, so running this again changes nothing.
    if (std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(current)) return;
    if (auto buttonCell = std::dynamic_pointer_cast<platform::ButtonCell>(current))
        return setCell(std::make_shared<VXTextFieldAccessoryButtonCell>(*buttonCell));
    setCell(std::make_shared<VXTextFieldAccessoryButtonCell>());
}

void VXComputerPickerButton::configure(std::shared_ptr<VXComputerPickerSettings> settings,
                                       VXComputerPickerResultHandlerPtr resultHandler) {
    setSettings(std::move(settings));
    setResultHandler(std::move(resultHandler));
}

void VXComputerPickerButton::buttonAction(const std::shared_ptr<platform::Object>& sender) {
    auto view = std::dynamic_pointer_cast<platform::View>(sender);
    auto window = view ? view->window() : nullptr;
    if (!window) return;
    // The local copies keep both objects alive while the pick runs, even if the button is given
    // others meanwhile.
    auto settings = this->settings();
    auto handler = resultHandler();
    if (!settings || !handler) return;
    auto services = VXSDKServices::shared();
    auto controller = std::make_shared<VXComputerPickerController>(
        services->localizationService()->localizer(), services->loggingService()->logger(), services->imageService());
    controller->pick(settings, handler, window);
}
