/*
 * Plays the user's part in drags, image pastes, a pop-up menu and collection selection, then
 * checks what the receiving objects heard. The drag and image tests are table driven: helpers
 * build a pasteboard holding one type, and the rows vary what is on it or how the target answers.
 * The other two tests subclass a delegate or an item to count calls. Expected values are exact
 * sequences and counts, so a callback that is extra, lacking or out of order fails the test.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardImage.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>

using namespace platform;

namespace {

// Says what it is told and answers as set up.
class DropTarget : public View {
public:
    DragOperation answer = DragOperations::copy;
    bool prepares = true;
    bool performs = true;
    std::vector<std::string> heard;

    // The answer is cut down to what the source permits, so copy survives if the source's mask
    // includes copy, and none stays none and refuses the drag.
    DragOperation draggingEntered(const DraggingInfo& info) override {
        heard.push_back("entered");
        return answer & info.draggingSourceOperationMask();
    }
    void draggingExited(const DraggingInfo&) override { heard.push_back("exited"); }
    bool prepareForDragOperation(const DraggingInfo&) override {
        heard.push_back("prepare");
        return prepares;
    }
    bool performDragOperation(const DraggingInfo&) override {
        heard.push_back("perform");
        return performs;
    }
    void concludeDragOperation(const DraggingInfo&) override { heard.push_back("conclude"); }
};

// Declares a single type and then sets bytes under it, so the reader has one representation to
// choose and cannot fall back on another.
PasteboardPtr pasteboardWith(const PasteboardType& type, const Data& data) {
    auto pasteboard = std::make_shared<Pasteboard>("test drag");
    pasteboard->declareTypes({type}, nullptr);
    pasteboard->setData(data, type);
    return pasteboard;
}

// Encodes real PNG bytes, which the image tests need for decoding to succeed. The encoder's result
// is dereferenced at once, so it has to hold a value.
Data pngOf(int width, int height) {
    return *testkit::solidBitmap(width, height, testkit::red)->representationUsingType(BitmapImageRep::FileType::png);
}

}  // namespace

TEST(DragAndDrop, AViewHearsOnlyOfDragsOfTypesItRegisteredAndInOrder) {
    // The first three flags are the target's answers; dropped is what userDrops must return and
    // heard the exact calls in order.
    struct Row {
        std::string label;
        DragOperation answer;
        bool prepares, performs;
        bool dropped;
        std::vector<std::string> heard;
    };
    // A later stage is reached when the one before it agreed. Refusal on entry is followed by an
    // exit, whereas refusal in prepare or perform ends the sequence there, with neither exited nor
    // conclude.
    const Row rows[] = {
        {"performed", DragOperations::copy, true, true, true, {"entered", "prepare", "perform", "conclude"}},
        {"refused on entry", DragOperations::none, true, true, false, {"entered", "exited"}},
        {"not prepared", DragOperations::copy, false, true, false, {"entered", "prepare"}},
        {"not performed", DragOperations::copy, true, false, false, {"entered", "prepare", "perform"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        auto view = std::make_shared<DropTarget>();
        view->answer = row.answer;
        view->prepares = row.prepares;
        view->performs = row.performs;
        auto pasteboard = pasteboardWith(Pasteboard::pngType, pngOf(2, 2));
        // A drag of an unregistered type must not even be announced. The same view is used again
        // below, so its record has to be empty here for the final comparison to hold.
        EXPECT_FALSE(userDrops(pasteboard, view)) << "nothing registered";
        EXPECT_TRUE(view->heard.empty());
        // The PNG type is given twice on purpose: three entries come to two registered types.
        view->registerForDraggedTypes({Pasteboard::fileURLType, Pasteboard::pngType, Pasteboard::pngType});
        EXPECT_EQ(view->registeredDraggedTypes().size(), 2u);
        EXPECT_EQ(userDrops(pasteboard, view), row.dropped);
        EXPECT_EQ(view->heard, row.heard);
    }
}

TEST(DragAndDrop, PasteboardsOfferImagesAsBytesOrAsFilesOfImageTypes) {
    // Must outlive the loop below, because the file rows carry just URLs and the files are opened
    // when the image is read.
    testkit::ScratchDirectory folder;
    // The upper-case extension checks that file types are matched without regard to case.
    const auto png = folder.write("Icon.PNG", {pngOf(4, 3)});
    const auto text = folder.write("notes.txt", {Data::fromString("hello")});
    const auto fake = folder.write("fake.png", {Data::fromString("hello")});
    // Being offered and being readable are separate answers. The offer goes by the declared type
    // or the file's extension, while reading has to decode the bytes, so fake.png is offered and
    // then yields null.
    struct Row {
        std::string label;
        PasteboardPtr pasteboard;
        bool offered;
        bool read;
    };
    const Row rows[] = {
        {"PNG bytes", pasteboardWith(Pasteboard::pngType, pngOf(4, 3)), true, true},
        {"damaged PNG bytes", pasteboardWith(Pasteboard::pngType, Data::fromString("x")), true, false},
        {"image file",
         pasteboardWith(Pasteboard::fileURLType, Data::fromString(URL::fileURL(png.string()).absoluteString())), true,
         true},
        {"text file",
         pasteboardWith(Pasteboard::fileURLType, Data::fromString(URL::fileURL(text.string()).absoluteString())), false,
         false},
        {"text in an image's name",
         pasteboardWith(Pasteboard::fileURLType, Data::fromString(URL::fileURL(fake.string()).absoluteString())), true,
         false},
        {"plain string", pasteboardWith(Pasteboard::stringType, Data::fromString("icon.png")), false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(canReadImageFromPasteboard(*row.pasteboard), row.offered);
        EXPECT_EQ(imageFromPasteboard(*row.pasteboard) != nullptr, row.read);
    }
}

TEST(MenuDelegates, RebuildTheMenuBeforeTheUserSeesIt) {
    // Numbers the title by update, so the chosen title also tells which rebuild the user saw.
    struct Rebuilder : MenuDelegate {
        int updates = 0;
        void menuNeedsUpdate(Menu& menu) override {
            ++updates;
            menu.removeAllItems();
            menu.addItem(std::make_shared<MenuItem>("Fresh " + std::to_string(updates), ""));
        }
    };
    auto menu = std::make_shared<Menu>("Actions");
    auto rebuilder = std::make_shared<Rebuilder>();
    menu->setDelegate(rebuilder);
    // The choice is arranged before the menu opens, when no item called "Fresh 1" exists yet. It
    // can be found if the delegate has rebuilt the menu by the time the user chooses.
    Application::shared()->user().will(chooseMenuItem("Fresh 1"));
    EXPECT_TRUE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(menu->lastChosenItem()->title(), "Fresh 1");
    EXPECT_EQ(rebuilder->updates, 1);
}

TEST(CollectionViewSelection, ItemsHearOnlyOfChangesAndNewContentStartsUnselected) {
    struct CountingItem : CollectionViewItem {
        int changes = 0;
        // Counts the call and passes it on, so that isSelected still reports the real state.
        void setSelected(bool selected) override {
            ++changes;
            CollectionViewItem::setSelected(selected);
        }
    };
    auto collection = std::make_shared<CollectionView>(Rect{0, 0, 200, 100});
    collection->setItemMaker([] { return std::make_shared<CountingItem>(); });
    collection->setContent({1, 2, 3});
    collection->setSelectionIndexes({1});
    // Selecting the same set again changes nothing, so item 1 must stay at one call.
    collection->setSelectionIndexes({1});
    auto item = std::static_pointer_cast<CountingItem>(collection->itemAtIndex(1));
    EXPECT_EQ(item->changes, 1);
    EXPECT_EQ(std::static_pointer_cast<CountingItem>(collection->itemAtIndex(0))->changes, 0);
    // Index 1 is still valid among the three new objects, so a selection kept by index would show
    // up here as a selected item.
    collection->setContent({4, 5, 6});
    EXPECT_TRUE(collection->selectionIndexes().empty());
    EXPECT_FALSE(collection->itemAtIndex(1)->isSelected());
}
