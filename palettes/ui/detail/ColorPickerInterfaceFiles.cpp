#include <OrvexSDKKit/palettes/ui/detail/ColorPickerInterfaceFiles.h>

#include <mutex>

#include <OrvexSDKKit/palettes/ui/VXColorPickerCollectionView.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerUtils.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewController.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

using platform::Rect;
using platform::View;

namespace {

constexpr const char* pickerView = "VXColorPickerView";
constexpr const char* swatchItem = "VXColorPickerViewItem";
constexpr const char* labeledItem = "VXColorPickerLabeledViewItem";
constexpr const char* headerView = "VXColorPickerHeaderView";
constexpr const char* hiddenItem = "VXColorPickerHiddenViewItem";

constexpr double width = 230;
constexpr double height = 225;
constexpr unsigned fills = View::widthSizable | View::heightSizable;

std::shared_ptr<platform::TextField> label(Rect frame, double fontSize) {
    auto field = platform::TextField::labelWithString("");
    field->setFont(platform::Font::systemFont(fontSize));
    field->setFrame(frame);
    field->setAutoresizingMask(View::widthSizable);
    return field;
}

std::shared_ptr<View> buildPickerView(platform::ViewController& owner) {
    auto root = std::make_shared<View>(Rect{0, 0, width, height});
    auto scroll = platform::create<platform::ScrollView>(Rect{0, 0, width, height});
    scroll->setAutoresizingMask(fills);
    scroll->setDrawsBackground(false);
    auto list = std::make_shared<VXColorPickerCollectionView>(Rect{0, 0, width, height});
    list->setAutoresizingMask(fills);
    auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
    layout->setItemSize({22, 22});
    layout->setHeaderReferenceSize({width, 22});
    layout->setSectionInset({2, 12, 6, 12});
    layout->setMinimumInteritemSpacing(4);
    layout->setMinimumLineSpacing(4);
    list->setCollectionViewLayout(layout);
    list->setSelectable(true);
    list->setAllowsMultipleSelection(false);
    list->setAllowsEmptySelection(true);
    scroll->setDocumentView(list);
    root->addSubview(scroll);
    if (auto controller = dynamic_cast<VXColorPickerViewController*>(&owner)) controller->setCollectionView(list);
    return root;
}

std::shared_ptr<View> buildSwatchItem(platform::ViewController& owner) {
    auto view = std::make_shared<View>(Rect{0, 0, 22, 22});
    auto swatch = std::make_shared<VXColorView>(Rect{3, 3, 16, 16});
    view->addSubview(swatch);
    if (auto item = dynamic_cast<VXColorPickerViewItem*>(&owner)) item->setColorView(swatch);
    return view;
}

std::shared_ptr<View> buildLabeledItem(platform::ViewController& owner) {
    auto view = std::make_shared<View>(Rect{0, 0, width - 24, 20});
    auto swatch = std::make_shared<VXColorView>(Rect{3, 3, 14, 14});
    auto text = label({24, 2, width - 24 - 28, 16}, platform::Font::systemFontSize());
    view->addSubview(swatch);
    view->addSubview(text);
    if (auto item = dynamic_cast<VXColorPickerLabeledViewItem*>(&owner)) {
        item->setColorView(swatch);
        item->setTextField(text);
    }
    return view;
}

std::shared_ptr<View> buildHeaderView(platform::ViewController&) {
    auto view = std::make_shared<View>(Rect{0, 0, width, 22});
    view->addSubview(label({12, 3, width - 24, 16}, platform::Font::smallSystemFontSize()));
    return view;
}

std::shared_ptr<View> buildHiddenItem(platform::ViewController&) {
    return std::make_shared<View>(Rect{0, 0, 0.1, 0.1});
}

void addUnlessPresent(const char* name, platform::InterfaceBuilders::Builder builder) {
    if (!platform::InterfaceBuilders::contains(name)) platform::InterfaceBuilders::add(name, std::move(builder));
}

}  // namespace

namespace ColorPickerInterfaceFiles {

void registerAll() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        addUnlessPresent(pickerView, buildPickerView);
        addUnlessPresent(swatchItem, buildSwatchItem);
        addUnlessPresent(labeledItem, buildLabeledItem);
        addUnlessPresent(headerView, buildHeaderView);
        addUnlessPresent(hiddenItem, buildHiddenItem);
    });
}

void registerItemFiles(platform::CollectionView& collectionView, platform::ViewController& owner) {
    collectionView.registerItem([] { return std::make_shared<VXColorPickerViewItem>(); },
                                VXColorPickerUtils::colorPickerViewItemIdentifier());
    collectionView.registerItem([] { return std::make_shared<VXColorPickerLabeledViewItem>(); },
                                VXColorPickerUtils::colorPickerLabeledViewItemIdentifier());
    collectionView.registerItem([] { return std::make_shared<VXColorPickerHiddenViewItem>(); },
                                VXColorPickerUtils::colorPickerHiddenViewItemIdentifier());
    std::weak_ptr<platform::ViewController> weak = std::static_pointer_cast<platform::ViewController>(
        owner.shared_from_this());
    collectionView.registerSupplementaryView(
        [weak]() -> std::shared_ptr<View> {
            auto controller = weak.lock();
            return controller ? platform::InterfaceBuilders::build(headerView, *controller) : nullptr;
        },
        platform::CollectionView::elementKindSectionHeader, VXColorPickerUtils::colorPickerHeaderViewIdentifier());
}

}  // namespace ColorPickerInterfaceFiles
