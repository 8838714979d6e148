#pragma once

#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// The interface files of the colour picker list: its view with the
// collection view inside a scroll view, the three item files and the header.
namespace ColorPickerInterfaceFiles {

// Registers the files that are not registered yet (tests may put others
// in their place first).
void registerAll();
// Lets the list make its items and headers from the files.
void registerItemFiles(platform::CollectionView& collectionView, platform::ViewController& owner);

}  // namespace ColorPickerInterfaceFiles
