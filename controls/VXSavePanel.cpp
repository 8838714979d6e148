/*
 * Builds the save panel's accessory area and sets the panel up from its configuration. With two or
 * more file types, configurePanel creates a selector whose pop-up items carry a file extension
 * each. Picking an item sends the action to the selector, which passes the extension to a callback
 * that narrows the panel's allowed content types. The selector's row is then stacked with the
 * caller's own accessory view, if there is one. The static functions create a panel for a single
 * use and run it modally or as a sheet.
 */
#include <OrvexSDKKit/controls/VXSavePanel.h>

#include <algorithm>

#include <OrvexSDKKit/controls/detail/FilePanelSheet.h>
#include <OrvexSDKKit/controls/detail/VXSavePanelFileTypeSelector.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

using platform::Rect;

namespace {

// Fixed width of the format pop-up, whatever the length of its item titles.
constexpr double popUpWidth = 192;
// Between the format row and an accessory view of the caller's.
constexpr double accessorySpacing = 6;

// With only one view given, that view is returned unwrapped; with neither, the result is null.
// Otherwise both go into a new container: a 236 by 32 selector and a 300 by 50 configured view
// give one of 300 by 88, with the configured view at y 38.
platform::ViewPtr composedAccessoryView(const platform::ViewPtr& configured, const platform::ViewPtr& selector) {
    if (!selector) return configured;
    if (!configured) return selector;
    const Rect s = selector->frame();
    const Rect a = configured->frame();
    auto container = std::make_shared<platform::View>(Rect{s.origin.x, s.origin.y, std::max(s.size.width, a.size.width),
                                                           s.size.height + accessorySpacing + a.size.height});
    container->setAutoresizesSubviews(true);
    // A stack view insets its content, so the format row is shifted by the same left inset to line
    // up with it. Other views get no shift.
    auto stack = std::dynamic_pointer_cast<platform::StackView>(configured);
    selector->setFrameOrigin({stack ? stack->edgeInsets().left : 0, s.origin.y});
    container->addSubview(selector);
    configured->setFrameOrigin({0, selector->bounds().maxY() + accessorySpacing});
    container->addSubview(configured);
    return container;
}

}  // namespace

VXSavePanel::FileTypeSelector::FileTypeSelector(const std::string& labelText, const std::vector<FileTypePtr>& fileTypes,
                                                ChangeAction fileTypeDidChangeAction)
    : fileTypeDidChangeAction_(std::move(fileTypeDidChangeAction)) {
    popUpButtonFileType_ = platform::create<platform::PopUpButton>(Rect{0, 6, 200, 18}, false);
    popUpButtonFileType_->setAutoresizingMask(platform::View::widthSizable | platform::View::maxXMargin);

    accessoryView_ = std::make_shared<platform::View>(Rect{0, 0, popUpWidth, 28});
    accessoryView_->setAutoresizesSubviews(true);
    auto label = platform::create<platform::TextField>(Rect{0, 6, 100, 20});
    label->setEditable(false);
    label->setSelectable(false);
    label->setBezeled(false);
    label->setBordered(false);
    label->setDrawsBackground(false);
    label->setControlSize(platform::ControlSize::small);
    label->setFont(platform::Font::systemFont(platform::Font::smallSystemFontSize()));
    label->setTextColor(platform::Color::secondaryLabel());
    label->setStringValue(labelText);
    // The label must have its font and text before it is measured, since the pop-up's position and
    // the row's size are derived from the result.
    label->sizeToFit();
    const double lw = label->frame().size.width, lh = label->frame().size.height;

    for (const auto& fileType : fileTypes) {
        if (!fileType) continue;
        auto item = std::make_shared<platform::MenuItem>(titleFor(*fileType), itemAction);
        // The action handler reads this back as a std::string, and any_cast needs the exact type,
        // so storing another string type would make picks do nothing.
        item->setRepresentedObject(fileType->fileExtension());
        popUpButtonFileType_->menu()->addItem(item);
    }
    // Nothing is chosen on the user's behalf: until the user picks an item,
    // every configured type stays allowed.
    popUpButtonFileType_->sizeToFit();
    // Only the fitted height is kept; the next line replaces the fitted width with the fixed one.
    const double ph = popUpButtonFileType_->frame().size.height;
    popUpButtonFileType_->setFrame({lw + 4, 0, popUpWidth, ph});

    // The taller control plus 10 sets the row height, and both are centred in it. With a label of
    // 40 by 14 and a pop-up 22 high, the row is 236 by 32, the label sits at y 10 and the pop-up
    // at y 5.
    const double height = std::max(lh, ph) + 10;
    accessoryView_->setFrameSize({lw + popUpWidth + 4, height});
    label->setFrameOrigin({label->frame().origin.x, height / 2 - lh / 2 + 1});
    popUpButtonFileType_->setFrameOrigin({popUpButtonFileType_->frame().origin.x, height / 2 - ph / 2});
    accessoryView_->addSubview(label);
    accessoryView_->addSubview(popUpButtonFileType_);

    // The handler captures a plain this pointer, so it may run only while the selector exists. The
    // first argument is expected to be the chosen menu item; the pointer form of any_cast yields
    // null on a mismatch instead of throwing, so an unexpected sender is ignored.
    registerSelector(itemAction, [this](const platform::Arguments& arguments) -> std::any {
        auto* item = arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<platform::Object>>(&arguments[0]);
        auto menuItem = item ? std::dynamic_pointer_cast<platform::MenuItem>(*item) : nullptr;
        if (!menuItem) return {};
        if (auto* extension = std::any_cast<std::string>(&menuItem->representedObject()))
            if (fileTypeDidChangeAction_) fileTypeDidChangeAction_(*extension);
        return {};
    });
}

// Kept apart from the constructor because shared_from_this works only once a shared pointer owns
// the object. Until this has run, the items have no target set here.
void VXSavePanel::FileTypeSelector::setUp() {
    for (const auto& item : popUpButtonFileType_->itemArray()) item->setTarget(shared_from_this());
}

// A description "Image" with extension "png" reads "Image (.png)"; without a description the title
// is just ".png".
std::string VXSavePanel::FileTypeSelector::titleFor(const FileType& fileType) {
    // An extension given with its dot would otherwise read "..png".
    std::string_view extension = fileType.fileExtension();
    // Drops one leading dot from the view only; the item still carries the extension as it was
    // given.
    if (extension.starts_with('.')) extension.remove_prefix(1);
    const auto& description = fileType.localizedDescription();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a
    // chain of concatenations here at -O3.
    std::string title;
    if (description && !description->empty()) {
        title.append(*description);
        title.append(" (.");
        title.append(extension);
        title.append(")");
    } else {
        title.append(".");
        title.append(extension);
    }
    return title;
}

VXSavePanel::VXSavePanel(ConfigurationPtr configuration)
    : VXSavePanel(std::move(configuration), platform::create<platform::SavePanel>()) {}

// The base class is initialised before the members and receives copies, so moving the arguments
// afterwards still finds both pointers filled. Base and derived class thus work on the same
// platform panel.
VXSavePanel::VXSavePanel(ConfigurationPtr configuration, std::shared_ptr<platform::SavePanel> panel)
    : VXFilePanel(configuration, panel), configuration_(std::move(configuration)), savePanel_(std::move(panel)) {}

VXSavePanel::~VXSavePanel() = default;

void VXSavePanel::configurePanel() {
    VXFilePanel::configurePanel();
    savePanel_->setCanSelectHiddenExtension(true);
    // An empty text leaves the panel's own label or name in place.
    if (!configuration_->nameFieldLabelText().empty())
        savePanel_->setNameFieldLabel(configuration_->nameFieldLabelText());
    if (!configuration_->nameFieldContentText().empty())
        savePanel_->setNameFieldStringValue(configuration_->nameFieldContentText());
    const auto& fileTypes = configuration_->allowedFileTypes();
    if (fileTypes.size() >= 2) {
        // The callback holds the panel weakly, so the selector does not keep it alive, and a pick
        // after the panel has gone does nothing.
        std::weak_ptr<platform::SavePanel> weakPanel = savePanel_;
        fileTypeSelector_ = platform::create<FileTypeSelector>(
            configuration_->fileTypeSelectionLabelText(), fileTypes, [weakPanel](const std::string& fileExtension) {
                auto panel = weakPanel.lock();
                if (!panel) return;
                auto types = contentTypes({FileType::fileTypeWith(fileExtension)});
                // An extension that yields no content type leaves the current restriction as it
                // is, rather than replacing it with an empty list.
                if (!types.empty()) panel->setAllowedContentTypes(std::move(types));
            });
    }
    savePanel_->setAccessoryView(composedAccessoryView(
        configuration_->accessoryView(), fileTypeSelector_ ? fileTypeSelector_->accessoryView() : nullptr));
}

VXFilePanel::ResultPtr VXSavePanel::runModal(ConfigurationPtr configuration) {
    // The temporary shared pointer lives until the full expression ends, which keeps the panel
    // alive for the whole modal run.
    return platform::create<VXSavePanel>(std::move(configuration))->runModal();
}

void VXSavePanel::beginSheetModal(ConfigurationPtr configuration, const std::shared_ptr<platform::Window>& window,
                                  Completion completion) {
    // Nothing in this function keeps the new panel, so ownership passes to the helper along with
    // the completion.
    VXFilePanelDetail::beginKeptSheet(platform::create<VXSavePanel>(std::move(configuration)), window,
                                      std::move(completion));
}
