// Collection-view items and layouts, tab views, progress indicators, table
// header views, text views and windows made from archives, beside the same
// made in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveEncoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/controls/ProgressIndicator.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/lists/TableHeaderView.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/views/TabView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/ArchivedObjects.h>
#include <OrvexSDKKit/testing/RaisedError.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using namespace platform;
using testkit::objectFromArchive;

namespace {

// An archive written with the encoder, through the text form and back.
ArchiveObjectPtr throughText(const ArchiveEncoder& root) { return ArchiveText::read(root.text(), "Encoded.interface"); }

// The picture of the view alone in a window of its size.
Data pictureOf(const ViewPtr& view) {
    // A window of the view's own size, with the view moved to its origin, leaves the place it had
    // in an old parent out of the pixels. Pictures of two views can then be compared as plain PNG
    // bytes. The progress indicator test passes the same view twice, so each call puts it into a
    // new window.
    auto window = create<Window>(Rect{{0, 0}, view->frame().size});
    view->setFrameOrigin({0, 0});
    window->contentView()->addSubview(view);
    auto bitmap = window->displayIntoBitmap();
    // A missing bitmap or a failed encoding ends as an empty Data. Two empty results would compare
    // equal in the caller, so the expectation below reports the failure here.
    auto png = bitmap ? bitmap->representationUsingType(BitmapImageRep::FileType::png) : std::nullopt;
    EXPECT_TRUE(png && !png->empty()) << "the window draws";
    return png.value_or(Data{});
}

// --- flow layouts

struct LayoutKey {
    // The key also becomes the name of the test case, so it has to be unique among the rows and
    // made of characters gtest accepts in a name.
    std::string key;
    double value;
    // Which of the layout's measures the key sets (an index into measures()).
    std::size_t measure;
};

// gtest finds this by argument-dependent lookup and prints the key for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const LayoutKey& key, std::ostream* out) { *out << key.key; }

// The order of this list is what LayoutKey::measure counts in: 0 and 1 are the item size, 2 and 3
// the header size, 4 to 7 the insets as top, left, bottom, right, and 8 and 9 the spacings. A
// measure put in the middle shifts the indexes of the rows after it.
std::vector<double> measures(const CollectionViewFlowLayout& layout) {
    const auto inset = layout.sectionInset();
    return {layout.itemSize().width,
            layout.itemSize().height,
            layout.headerReferenceSize().width,
            layout.headerReferenceSize().height,
            inset.top,
            inset.left,
            inset.bottom,
            inset.right,
            layout.minimumInteritemSpacing(),
            layout.minimumLineSpacing()};
}

class ArchivedFlowLayoutKeys : public testing::TestWithParam<LayoutKey> {};

}  // namespace

TEST_P(ArchivedFlowLayoutKeys, SetTheirMeasureAndLeaveTheOthersAsCodeGivesThem) {
    const auto& key = GetParam();
    ArchiveEncoder layout("CollectionViewFlowLayout");
    // One key is written and the rest are left out, so the decoder has to fill the other nine
    // measures from the layout's defaults.
    layout.encode(key.key, key.value);
    ArchiveEncoder root;
    // The decoder looks objects up by key, so the layout goes under the key "layout" of a root
    // that has no class name of its own.
    root.encodeObject("layout", layout);
    ArchiveDecoder decoder(throughText(root), "Encoded.interface");
    auto decoded = decoder.decodeObject<CollectionViewFlowLayout>("layout");
    // The expectation starts from a layout made in code and changes one entry, so new defaults
    // need no edit here. For minimumLineSpacing, entry 9 becomes 3 and entries 0 to 8 keep what
    // the constructor gave.
    auto expected = measures(CollectionViewFlowLayout());
    expected[key.measure] = key.value;
    EXPECT_EQ(measures(*decoded), expected);
}

// A value equal to the default would let a case pass even if the key were ignored, so a new row
// needs one that differs from it. The last number has to match the position in measures().
INSTANTIATE_TEST_SUITE_P(Archives, ArchivedFlowLayoutKeys,
                         testing::Values(LayoutKey{"itemWidth", 22, 0}, LayoutKey{"itemHeight", 18, 1},
                                         LayoutKey{"headerReferenceWidth", 230, 2},
                                         LayoutKey{"headerReferenceHeight", 22, 3}, LayoutKey{"sectionInsetTop", 2, 4},
                                         LayoutKey{"sectionInsetLeft", 12, 5}, LayoutKey{"sectionInsetBottom", 6, 6},
                                         LayoutKey{"sectionInsetRight", 14, 7},
                                         LayoutKey{"minimumInteritemSpacing", 4, 8},
                                         LayoutKey{"minimumLineSpacing", 3, 9}),
                         testkit::NamedBy<&LayoutKey::key>());

namespace {

// Two sections of three items and a header each.
class TwoSections : public CollectionViewDataSource {
public:
    std::int64_t numberOfSectionsInCollectionView(CollectionView&) override { return 2; }
    std::int64_t collectionViewNumberOfItemsInSection(CollectionView&, std::int64_t) override { return 3; }
    CollectionViewItemPtr collectionViewItemForRepresentedObjectAtIndexPath(CollectionView&,
                                                                            const IndexPath&) override {
        // The item is built directly and gets a plain view, so the lists in the test need no
        // registered item and no archive for their cells.
        auto item = std::make_shared<CollectionViewItem>();
        item->setView(std::make_shared<View>());
        return item;
    }
    // The kind and the path are ignored: whatever supplementary view is asked for is an empty one,
    // whose frame then comes from the layout.
    ViewPtr collectionViewViewForSupplementaryElementOfKind(CollectionView&, const std::string&,
                                                            const IndexPath&) override {
        return std::make_shared<View>();
    }
};

}  // namespace

TEST(ArchivedCollectionViews, ASectionedListWithItsLayoutFromAnArchivePlacesItemsAsOneMadeInCode) {
    // The insets leave 120 - 12 - 12 = 96 points. Three items with their spacing take 3 * 22 + 2 *
    // 4 = 74 and a fourth would need 100, so each section fills one row.
    auto archived = objectFromArchive<CollectionView>(R"(CollectionView {
        frame = rect(0, 0, 120, 200)
        collectionViewLayout = CollectionViewFlowLayout {
            itemWidth = 22 itemHeight = 22 headerReferenceWidth = 120 headerReferenceHeight = 20
            sectionInsetTop = 2 sectionInsetLeft = 12 sectionInsetBottom = 6 sectionInsetRight = 12
            minimumInteritemSpacing = 4 minimumLineSpacing = 4
        }
    })");
    auto made = std::make_shared<CollectionView>(Rect{0, 0, 120, 200});
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setItemSize({22, 22});
    layout->setHeaderReferenceSize({120, 20});
    // The order is top, left, bottom, right, matching the four sectionInset keys above.
    layout->setSectionInset({2, 12, 6, 12});
    layout->setMinimumInteritemSpacing(4);
    layout->setMinimumLineSpacing(4);
    made->setCollectionViewLayout(layout);

    auto source = std::make_shared<TwoSections>();
    // Both lists share one source, which keeps no state, so a difference between their frames can
    // come just from the lists and their layouts.
    for (const auto& list : {archived, made}) list->setDataSource(source);
    // The loop below asks for headers and items by section number, so a wrong count has to end the
    // test first.
    ASSERT_EQ(archived->numberOfSections(), 2);
    for (std::int64_t section = 0; section < 2; ++section) {
        EXPECT_EQ(archived->headerViewInSection(section)->frame(), made->headerViewInSection(section)->frame());
        for (std::int64_t item = 0; item < 3; ++item)
            EXPECT_EQ(archived->frameForItemAtIndexPath({section, item}),
                      made->frameForItemAtIndexPath({section, item}))
                << section << "." << item;
    }
    // The content size also covers the bottom inset of the last section, which no item or header
    // frame shows.
    EXPECT_EQ(archived->collectionViewLayout()->collectionViewContentSize(),
              made->collectionViewLayout()->collectionViewContentSize());
}

namespace {

// Notes what it had when its view loaded.
class NotingItem : public CollectionViewItem {
public:
    using CollectionViewItem::CollectionViewItem;
    // Each call adds one string, so the length of loads counts the calls and the text tells which
    // parts were in place at that moment. The base class runs first, as an override in real use
    // would have it.
    void viewDidLoad() override {
        CollectionViewItem::viewDidLoad();
        loads.push_back(std::string(textField() ? "with field" : "without field") +
                        (isViewLoaded() ? " with view" : ""));
    }
    std::vector<std::string> loads;
};

class ArchivedCollectionViewItems : public testing::Test {
protected:
    // The archive names its class as text, so NotingItem has to be registered before a file that
    // uses it is instantiated. The registry is shared by the process and outlives the fixture,
    // which is why TearDown takes the name out again.
    void SetUp() override { ArchiveClasses::add<NotingItem>("NotingItem"); }
    void TearDown() override { ArchiveClasses::remove("NotingItem"); }
};

// The label is written once, inside the view, and the textField outlet refers to it with @label.
// The outlet and the subview must therefore come out as one object.
const char* const itemFile = R"(orvex-archive 1
item = NotingItem {
    view = View {
        frame = rect(0, 0, 80, 20)
        subviews = [TextField #label { frame = rect(2, 2, 76, 16) stringValue = "Name" }]
    }
    textField = @label
}
)";

}  // namespace

TEST_F(ArchivedCollectionViewItems, HearViewDidLoadOnceAsTheyWakeWithTheirOutletsConnected) {
    const InterfaceFile file(itemFile, "Item.interface");
    // The call asks for the base class, as an ordinary user of the file would, and the cast then
    // shows that the class named in the archive was the one made.
    auto item = std::dynamic_pointer_cast<NotingItem>(file.instantiate<CollectionViewItem>("item", nullptr));
    ASSERT_TRUE(item);
    // One entry means one call, and its text means that the view and the outlet were both set
    // before viewDidLoad ran.
    EXPECT_EQ(item->loads, (std::vector<std::string>{"with field with view"}));
    ASSERT_TRUE(item->textField());
    EXPECT_EQ(item->textField()->stringValue(), "Name");
    // This holds just if the outlet is the very label in the view, not a second one decoded from
    // the same text.
    EXPECT_EQ(item->textField()->superview(), item->view());
    EXPECT_EQ(item->view()->frame(), (Rect{0, 0, 80, 20}));
    // The count is taken again after the view() calls above, which would have added an entry had
    // they loaded the view a second time.
    EXPECT_EQ(item->loads.size(), 1u) << "asking for the view loads nothing more";
    EXPECT_EQ(item->view()->nextResponder(), item) << "the view leads to its item, as a loaded one does";
}

TEST_F(ArchivedCollectionViewItems, AFileReadOnceMakesANewItemEachTime) {
    const InterfaceFile file(itemFile, "Item.interface");
    // The parsed file is kept and instantiated twice. The item, its view and its label must all
    // differ, since a view shared by two items could sit in one place at a time.
    auto first = file.instantiate<CollectionViewItem>("item", nullptr);
    auto second = file.instantiate<CollectionViewItem>("item", nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->view(), second->view());
    EXPECT_NE(first->textField(), second->textField());

    CollectionView list(Rect{0, 0, 200, 100});
    // The builder captures the file by reference, so the file has to outlive the list. It is
    // declared earlier in the same scope and is therefore destroyed later.
    list.registerItem([&file] { return file.instantiate<CollectionViewItem>("item", nullptr); }, "name");
    auto made = list.makeItem("name", {0, 0});
    ASSERT_TRUE(std::dynamic_pointer_cast<NotingItem>(made));
    EXPECT_NE(made, first);
}

TEST_F(ArchivedCollectionViewItems, ATopObjectOfAnotherClassIsAnErrorNamingTheFileAndTheKey) {
    // View is a class the decoder knows, so the failure comes from the type that was asked for and
    // not from an unknown name.
    const InterfaceFile file("orvex-archive 1\nitem = View { }\n", "Item.interface");
    auto error = testkit::errorRaisedBy([&] { file.instantiate<CollectionViewItem>("item", nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ArchiveError::readCorrupt);
    EXPECT_EQ(error->localizedDescription(),
              "Item.interface: item: an object of class View is not of the class the key needs");
    // A key that is absent has its own code, valueNotFound, so a caller can tell it from a value
    // of the wrong kind.
    auto missing = testkit::errorRaisedBy([&] { file.instantiate<CollectionViewItem>("prototype", nullptr); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), ArchiveError::valueNotFound);
    EXPECT_EQ(missing->localizedDescription(), "Item.interface: prototype: no value for the key");
    // @owner stands for the object passed as the second argument of instantiate. With nullptr
    // there the key exists but yields no object, which gives another message than a missing key.
    const InterfaceFile ownerless("orvex-archive 1\nitem = @owner\n", "Item.interface");
    auto none = testkit::errorRaisedBy([&] { ownerless.instantiate<CollectionViewItem>("item", nullptr); });
    ASSERT_TRUE(none);
    EXPECT_EQ(none->localizedDescription(), "Item.interface: item: expected an object, found none");
}

// --- tab views

TEST(ArchivedTabViews, ShowTheirFirstItemAndSwitchAsATabViewMadeInCode) {
    // Neither view has a frame in the archive, so the frames checked below must come from the tab
    // view. Their identifiers differ from those of the items, which lets the last check tell the
    // two apart.
    auto archived = objectFromArchive<TabView>(R"(TabView {
        frame = rect(0, 0, 300, 200)
        tabViewItems = [
            TabViewItem { identifier = "first" view = View { identifier = "one" } },
            TabViewItem { identifier = "second" view = View { identifier = "two" } },
        ]
    })");
    auto made = std::make_shared<TabView>(Rect{0, 0, 300, 200});
    for (const char* name : {"first", "second"}) {
        auto item = std::make_shared<TabViewItem>(std::string(name));
        item->setView(std::make_shared<View>());
        made->addTabViewItem(item);
    }
    ASSERT_EQ(archived->numberOfTabViewItems(), 2u);
    // The identifier is held in a std::any, and the cast throws unless the stored type is exactly
    // std::string.
    EXPECT_EQ(std::any_cast<std::string>(archived->tabViewItemAtIndex(1)->identifier()), "second");
    for (const auto& tabs : {archived, made}) {
        SCOPED_TRACE(tabs == archived ? "from the archive" : "made in code");
        auto first = tabs->tabViewItemAtIndex(0);
        auto second = tabs->tabViewItemAtIndex(1);
        // No item was selected by a call, so the first one is selected by being the first added or
        // decoded.
        EXPECT_EQ(tabs->selectedTabViewItem(), first);
        EXPECT_EQ(first->view()->superview(), tabs);
        EXPECT_EQ(first->view()->frame(), tabs->contentRect());
        tabs->selectTabViewItem(second);
        EXPECT_EQ(second->view()->superview(), tabs);
        EXPECT_EQ(second->view()->frame(), tabs->contentRect());
        // The view of the item left behind is taken out of the tab view, not just hidden, so its
        // superview is empty.
        EXPECT_FALSE(first->view()->superview());
    }
    EXPECT_EQ(archived->tabViewItemAtIndex(1)->view()->identifier(), "two");
}

// --- progress indicators, table header views, text views

TEST(ArchivedProgressIndicators, DrawAsOnesMadeInCodeStoppedAndSpinning) {
    // The number 1 is the raw value of Style::spinning, as the check below confirms. A change to
    // the order of that enum would change the meaning of archives already written.
    auto archived = objectFromArchive<ProgressIndicator>(
        "ProgressIndicator { frame = rect(0, 0, 18, 18) style = 1 displayedWhenStopped = false }");
    auto made = std::make_shared<ProgressIndicator>(Rect{0, 0, 18, 18});
    made->setStyle(ProgressIndicator::Style::spinning);
    made->setDisplayedWhenStopped(false);
    EXPECT_EQ(archived->style(), ProgressIndicator::Style::spinning);
    EXPECT_FALSE(archived->isDisplayedWhenStopped());
    // The archive has no key for this, so the value comes from the indicator itself.
    EXPECT_TRUE(archived->isIndeterminate());
    EXPECT_EQ(pictureOf(archived), pictureOf(made));
    // The first pair of pictures shows the stopped state, where displayedWhenStopped matters. Both
    // are started before the second pair so that the same state is compared again.
    archived->startAnimation(nullptr);
    made->startAnimation(nullptr);
    EXPECT_EQ(pictureOf(archived), pictureOf(made));
}

TEST(ArchivedTableHeaderViews, TitleTheColumnsOfTheTableTheyName) {
    // The header names @table before the table appears in the list, so the decoder has to resolve
    // a reference to an object written further down.
    auto view = objectFromArchive<View>(R"(View {
        frame = rect(0, 0, 200, 120)
        subviews = [
            TableHeaderView { frame = rect(0, 100, 200, 20) tableView = @table },
            TableView #table {
                frame = rect(0, 0, 200, 100)
                tableColumns = [TableColumn { identifier = "a" title = "Name" width = 120 },
                                TableColumn { identifier = "b" title = "Port" width = 60 }]
            },
        ]
    })");
    // The subviews keep the order of the archive, which makes the header 0 and the table 1.
    auto header = std::dynamic_pointer_cast<TableHeaderView>(view->subviews()[0]);
    auto table = std::dynamic_pointer_cast<TableView>(view->subviews()[1]);
    ASSERT_TRUE(header && table);
    EXPECT_EQ(header->tableView(), table);

    auto madeTable = std::make_shared<TableView>(Rect{0, 0, 200, 100});
    madeTable->addTableColumn(std::make_shared<TableColumn>("a", 120));
    madeTable->addTableColumn(std::make_shared<TableColumn>("b", 60));
    madeTable->tableColumns()[0]->setTitle("Name");
    madeTable->tableColumns()[1]->setTitle("Port");
    auto madeHeader = std::make_shared<TableHeaderView>(Rect{0, 100, 200, 20});
    madeHeader->setTableView(madeTable);
    // The header leaves its parent so that it is drawn alone like the one made in code. Its titles
    // and column widths still come from the table, which is in neither picture.
    header->removeFromSuperview();
    EXPECT_EQ(pictureOf(header), pictureOf(madeHeader));
}

TEST(ArchivedTextViews, EditTextAsOnesMadeInCode) {
    // The mask 18 is the width and height flags combined, as the check below spells out.
    auto archived = objectFromArchive<TextView>("TextView { frame = rect(0, 0, 200, 80) autoresizingMask = 18 }");
    TextView made(Rect{0, 0, 200, 80});
    EXPECT_EQ(archived->frame(), made.frame());
    EXPECT_EQ(archived->autoresizingMask(), View::widthSizable | View::heightSizable);
    EXPECT_EQ(archived->isEditable(), made.isEditable());
    archived->setString("one\ntwo");
    EXPECT_EQ(archived->string(), "one\ntwo");
}

// --- windows

TEST(ArchivedWindows, TakeTheirFrameAndContentViewAndDrawAsAWindowMadeInCode) {
    // The content view has no frame in the archive, so it must be given the window's content area.
    // The check against the made window's content view covers that.
    auto archived = objectFromArchive<Window>(R"(Window {
        frame = rect(0, 0, 160, 90)
        contentView = View {
            identifier = "content"
            subviews = [View { frame = rect(10, 10, 40, 20) layerBackgroundColor = color(0.2, 0.4, 0.8, 1) }]
        }
    })");
    auto made = create<Window>(Rect{0, 0, 160, 90});
    auto box = std::make_shared<View>(Rect{10, 10, 40, 20});
    // The layer is requested before its colour is set, while in the archive the
    // layerBackgroundColor key alone has to bring about the same.
    box->setWantsLayer(true);
    box->layer()->setBackgroundColor(Color::sRGB(0.2, 0.4, 0.8));
    made->contentView()->addSubview(box);

    EXPECT_EQ(archived->frame(), made->frame());
    ASSERT_TRUE(archived->contentView());
    EXPECT_EQ(archived->contentView()->identifier(), "content");
    EXPECT_EQ(archived->contentView()->frame(), made->contentView()->frame());
    // A subview reports the window just if the whole decoded tree was attached to it, not the
    // content view alone.
    EXPECT_EQ(archived->contentView()->subviews()[0]->window(), archived);
    auto picture = archived->displayIntoBitmap();
    auto madePicture = made->displayIntoBitmap();
    ASSERT_TRUE(picture && madePicture);
    EXPECT_EQ(picture->representationUsingType(BitmapImageRep::FileType::png),
              madePicture->representationUsingType(BitmapImageRep::FileType::png));

    // Without a contentView key the window keeps the view it was set up with, sized to its 50 by
    // 40 frame.
    auto plain = objectFromArchive<Window>("Window { frame = rect(0, 0, 50, 40) }");
    ASSERT_TRUE(plain->contentView()) << "the set-up's content view stays";
    EXPECT_EQ(plain->contentView()->frame(), (Rect{0, 0, 50, 40}));
}
