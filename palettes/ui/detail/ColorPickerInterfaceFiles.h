#pragma once

#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

// The item files of the colour picker list, read from the framework's bundle.
namespace ColorPickerInterfaceFiles {

// Reads the three item files and the header file once and lets the list
// make each item and header anew from them. A file the bundle lacks
// registers nothing, so the list then makes no such item; a file that is
// not sound raises its platform::ErrorException.
void registerItemFiles(platform::CollectionView& collectionView);

}  // namespace ColorPickerInterfaceFiles
