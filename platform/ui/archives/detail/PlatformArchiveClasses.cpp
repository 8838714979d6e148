/*
 * Fills a table that maps class names to factories, so that an object can be built from a decoder
 * when only the name of its class is known. Each registration goes through one template, which
 * turns a type into a function taking an ArchiveDecoder and returning an ObjectPtr.
 */
#include <OrvexSDKKit/platform/ui/archives/detail/PlatformArchiveClasses.h>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/ButtonCell.h>
#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>
#include <OrvexSDKKit/platform/ui/controls/ColorWell.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/ProgressIndicator.h>
#include <OrvexSDKKit/platform/ui/controls/SearchField.h>
#include <OrvexSDKKit/platform/ui/controls/Slider.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>
#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/lists/TableColumn.h>
#include <OrvexSDKKit/platform/ui/lists/TableHeaderView.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/views/SplitView.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/views/TabView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/views/VisualEffectView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform::detail {

namespace {

// T is fixed when the template is instantiated, so the stored function needs no captured state:
// put<Slider>(table, "Slider") stores one that ends in create<Slider>(decoder). T has to be
// something create can build from a decoder.
template <class T>
void put(NamedBuilderTable<ArchiveClasses::Factory>& table, const std::string& name) {
    // The stated return type gives each factory the same signature whatever create<T> returns,
    // which lets different classes share one table. Nothing is built until the factory is called.
    table.add(name, [](ArchiveDecoder& decoder) -> ObjectPtr { return create<T>(decoder); });
}

}  // namespace

// Under the names the classes answer with className().
void addPlatformArchiveClasses(NamedBuilderTable<ArchiveClasses::Factory>& table) {
    // The name is a plain string beside the type, and the compiler does not compare the two. A new
    // class needs its header above and a line here whose string equals its className().
    put<View>(table, "View");
    put<ClipView>(table, "ClipView");
    put<ScrollView>(table, "ScrollView");
    put<TableView>(table, "TableView");
    put<OutlineView>(table, "OutlineView");
    put<TableColumn>(table, "TableColumn");
    put<TableHeaderView>(table, "TableHeaderView");
    put<CollectionView>(table, "CollectionView");
    put<CollectionViewItem>(table, "CollectionViewItem");
    put<CollectionViewFlowLayout>(table, "CollectionViewFlowLayout");
    put<TabView>(table, "TabView");
    put<TabViewItem>(table, "TabViewItem");
    put<SplitView>(table, "SplitView");
    put<StackView>(table, "StackView");
    put<VisualEffectView>(table, "VisualEffectView");
    put<Control>(table, "Control");
    put<TextField>(table, "TextField");
    put<SecureTextField>(table, "SecureTextField");
    put<SearchField>(table, "SearchField");
    put<Button>(table, "Button");
    put<Slider>(table, "Slider");
    put<ImageView>(table, "ImageView");
    put<ProgressIndicator>(table, "ProgressIndicator");
    put<TextView>(table, "TextView");
    put<ColorWell>(table, "ColorWell");
    put<PopUpButton>(table, "PopUpButton");
    put<ComboBox>(table, "ComboBox");
    put<TableCellView>(table, "TableCellView");
    put<ViewController>(table, "ViewController");
    put<Window>(table, "Window");
    put<LayoutConstraint>(table, "LayoutConstraint");
    // Cells get factories of their own beside the controls that use them, so Button and ButtonCell
    // are separate names.
    put<Cell>(table, "Cell");
    put<ButtonCell>(table, "ButtonCell");
    put<TextFieldCell>(table, "TextFieldCell");
    put<SecureTextFieldCell>(table, "SecureTextFieldCell");
}

}  // namespace platform::detail
