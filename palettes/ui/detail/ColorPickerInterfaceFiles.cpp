/*
 * Connects the colour picker list to its interface files. Each file is read when registered and
 * then kept in a factory, which builds a new item or header from it at every call.
 */
#include <OrvexSDKKit/palettes/ui/detail/ColorPickerInterfaceFiles.h>

#include <OrvexSDKKit/palettes/ui/VXColorPickerUtils.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>

using platform::CollectionView;
using platform::InterfaceFile;

namespace {

void registerItemFile(CollectionView& collectionView, const platform::Bundle& bundle, const char* name,
                      const std::string& identifier) {
    auto file = InterfaceFile::read(bundle, name);
    if (!file) return;
    // The lambda holds its own copy of the file handle, so the file stays available after this
    // function returns, without being read again.
    collectionView.registerItem([file] { return file->instantiate<platform::CollectionViewItem>("item", nullptr); },
                                identifier);
}

}  // namespace

namespace ColorPickerInterfaceFiles {

void registerItemFiles(CollectionView& collectionView) {
    auto bundle = platform::Bundle::framework();
    // Without the framework's bundle nothing is registered and no error is raised.
    if (!bundle) return;
    registerItemFile(collectionView, *bundle, "VXColorPickerViewItem",
                     VXColorPickerUtils::colorPickerViewItemIdentifier());
    registerItemFile(collectionView, *bundle, "VXColorPickerLabeledViewItem",
                     VXColorPickerUtils::colorPickerLabeledViewItemIdentifier());
    registerItemFile(collectionView, *bundle, "VXColorPickerHiddenViewItem",
                     VXColorPickerUtils::colorPickerHiddenViewItemIdentifier());
    // Apart from the helper, as the header is a plain view taken from "view" and registered as a
    // section header, not an item taken from "item".
    if (auto header = InterfaceFile::read(*bundle, "VXColorPickerHeaderView"))
        collectionView.registerSupplementaryView(
            [header] { return header->instantiate<platform::View>("view", nullptr); },
            CollectionView::elementKindSectionHeader, VXColorPickerUtils::colorPickerHeaderViewIdentifier());
}

}  // namespace ColorPickerInterfaceFiles
