// The ready-made page layouts: header pages stacking a header, views and a
// footer; table pages with their form and panels of additional options;
// tab pages; and rows of a form lined up on the baselines of their text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/views/TabView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionBase.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionHostingViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageHeader.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageTabViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageTableViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

using Attribute = platform::LayoutConstraint::Attribute;

// Builds property pages from small stand-alone fields and boxes, then inspects the view tree they
// produce: arranged subviews and their order, spacings, insets, constraints, grid cells and text
// baselines. The helpers up to hasConstraint supply the pages and fields and search the
// constraints; small page subclasses override single virtual methods to show that the layout asks
// for them. A recurring check is the split between what a page shows and what it lists in
// fields(), since a field can be listed without being shown, or be shown in a panel without
// belonging to the page. The last test puts the pieces together in a window, loads a container and
// writes a snapshot.
std::shared_ptr<VXLogger> nilLogger() { return platform::create<VXNilLogger>(); }

// Works for each page class that takes a logger and a second, nullable argument. The subclasses
// below qualify because they inherit their base's constructors.
template <class Page>
std::shared_ptr<Page> makePage() {
    return platform::create<Page>(nilLogger(), nullptr);
}

// Gives the field a control of fixed width, a right-aligned label view and a single property name.
// The label view is made even for an empty label, so a field built with "" still counts as having
// one, which the panel test relies on.
template <class Field = VXPropertyPageStringTextField>
std::shared_ptr<Field> textField(const std::string& label, const std::string& key, double width = 220) {
    auto field = platform::create<Field>();
    auto control = std::make_shared<platform::TextField>();
    control->setFrameSize({width, 22});
    field->setView(control);
    field->setLabelText(label);
    auto labelView = platform::TextField::labelWithString(label);
    labelView->setAlignment(platform::TextAlignment::right);
    field->setLabelView(labelView);
    field->setPropertyNames({key});
    return field;
}

platform::ViewPtr box(double width, double height) {
    return std::make_shared<platform::View>(platform::Rect{{0, 0}, {width, height}});
}

// Whether the view holds an active constraint from first's attribute to
// second's, with the constant.
bool hasConstraint(const platform::View& holder, const platform::ViewPtr& first, Attribute attribute,
                   const platform::ViewPtr& second, Attribute secondAttribute, double constant) {
    // Items are compared by pointer and the constant exactly, in the direction given. A constraint
    // written the other way round, from second to first, is not found even if it has the same
    // effect, and an inactive one is passed over.
    for (const auto& constraint : holder.constraints())
        if (constraint->isActive() && constraint->firstItem() == first && constraint->firstAttribute() == attribute &&
            constraint->secondItem() == second && constraint->secondAttribute() == secondAttribute &&
            constraint->constant() == constant)
            return true;
    return false;
}

TEST(VXPropertyPageHeaderViewController, AHeaderAddedLastStillComesFirstWithItsSpacing) {
    auto page = makePage<VXPropertyPageHeaderViewController>();
    auto first = box(100, 20), second = box(100, 30);
    page->addView(first);
    page->addView(second, 12.0);
    // Added after both views on purpose: the header must be inserted at index 0 and push the
    // others to 1 and 2 without disturbing the spacing each of them already has.
    page->addHeader(nullptr, "Settings of the connection");
    const auto& stack = *page->stackView();
    ASSERT_EQ(stack.arrangedSubviews().size(), 3u);
    EXPECT_EQ(stack.arrangedSubviews()[1], first);
    EXPECT_EQ(stack.arrangedSubviews()[2], second);
    // Spacing is stored per view, as the space after it, so the header's 50 separates it from
    // first, and the 12 passed with second belongs below second.
    const auto header = stack.arrangedSubviews()[0];
    EXPECT_EQ(stack.customSpacingAfterView(header), 50);
    EXPECT_EQ(stack.customSpacingAfterView(first), 23) << "no spacing given keeps the standard one";
    EXPECT_EQ(stack.customSpacingAfterView(second), 12);
    EXPECT_EQ(header->contentHuggingPriority(1), 1000);
    EXPECT_EQ(stack.orientation(), platform::StackView::Orientation::vertical);
    EXPECT_EQ(stack.edgeInsets().top, 37);
    EXPECT_EQ(stack.edgeInsets().left, 30);
    ASSERT_EQ(page->children().size(), 1u) << "the header is a child controller";
}

TEST(VXPropertyPageHeaderViewController, AFooterIsLoadedWithThePageAndSitsOutsideTheStack) {
    auto page = makePage<VXPropertyPageHeaderViewController>();
    // No view is set on this field. It must still be listed in fields(), so that it takes part in
    // the page, while the stack gains no subview.
    auto withoutView = platform::create<VXPropertyPageCheckBoxField>();
    page->addFooter(withoutView);
    ASSERT_EQ(page->fields().size(), 1u);
    const auto subviewsBefore = page->stackView()->subviews().size();
    EXPECT_EQ(subviewsBefore, 0u) << "a footer without a view adds nothing to the page";

    auto footer = textField("", "Note");
    page->addFooter(footer);
    ASSERT_EQ(page->fields().size(), 2u);
    const auto& stack = page->stackView();
    // The footer is a subview of the stack but not an arranged one, so the stack does not place it
    // among the other views. Its position comes from the constraints checked below, bottom and
    // leading edge with no offset.
    EXPECT_EQ(footer->view()->superview(), stack);
    EXPECT_TRUE(stack->arrangedSubviews().empty());
    EXPECT_TRUE(hasConstraint(*stack, footer->view(), Attribute::bottom, stack, Attribute::bottom, 0));
    EXPECT_TRUE(hasConstraint(*stack, footer->view(), Attribute::leading, stack, Attribute::leading, 0));
}

TEST(VXPropertyPageHeader, HeadersOfPagesAndOfPanelsDifferInSizeSpacingAndTone) {
    // No image is given, yet the stack still holds two views: the picture's place of 48 by 48 and
    // the text. The text therefore starts at the same position with or without an image.
    auto page = platform::create<VXPropertyPageHeader>(nullptr, "Page");
    EXPECT_EQ(page->size(), VXImageSize::size48);
    EXPECT_EQ(page->spacing(), 24);
    EXPECT_FALSE(page->font());
    EXPECT_EQ(page->color(), platform::Color::label());
    auto stack = std::dynamic_pointer_cast<platform::StackView>(page->view());
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->arrangedSubviews().size(), 2u);
    EXPECT_EQ(stack->spacing(), 24);
    EXPECT_EQ(stack->arrangedSubviews()[0]->frame().size, (platform::Size{48, 48}));

    // The panel variant differs in size, spacing, font and colour. The page header above reports
    // no font of its own, whereas this one carries a 9 point font that must also arrive at the
    // text view.
    auto panel = VXPropertyPageHeader::additionalOptionsHeader(nullptr, "Panel");
    EXPECT_EQ(panel->size(), VXImageSize::size32);
    EXPECT_EQ(panel->spacing(), 8);
    ASSERT_TRUE(panel->font());
    EXPECT_EQ(panel->font()->pointSize(), 9);
    EXPECT_EQ(panel->color(), platform::Color::secondaryLabel());
    // Index 1 is the text, after the picture at index 0. The cast is checked because the
    // expectations below dereference the result.
    auto text = std::dynamic_pointer_cast<platform::TextField>(
        std::static_pointer_cast<platform::StackView>(panel->view())->arrangedSubviews()[1]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->stringValue(), "Panel");
    EXPECT_EQ(text->font()->pointSize(), 9);
}

class TightTablePage : public VXPropertyPageTableViewController {
public:
    using VXPropertyPageTableViewController::VXPropertyPageTableViewController;
    // A value chosen by the subclass, so that the grid's row spacing can only match if the page
    // asks this virtual method when it builds its grid.
    double defaultTableRowSpacing() const override { return 4; }
};

TEST(VXPropertyPageTableViewController, RowsGoToTheGridAndFieldsToThePage) {
    auto page = makePage<TightTablePage>();
    auto name = textField("Name:", "Name");
    page->addView(name);
    // Both fields share one row. With the single field before it and the text row after it the
    // grid has three rows, and the page has three fields as well, but for another reason: 1 + 2
    // fields, while the text row adds none.
    page->addViews({textField("User:", "User"), textField<VXPropertyPageInt32TextField>("Port:", "Port", 60)});
    page->addRowWithLabel("Saved when the sheet closes.");
    auto below = box(50, 10);
    // A bare view instead of a field goes to the page's stack and not into the grid, so the row
    // count stays at three and the stack holds the form and this box.
    page->addView(below, std::nullopt);

    ASSERT_TRUE(page->gridViewController());
    const auto& grid = *page->gridViewController()->grid();
    EXPECT_EQ(grid.rowSpacing(), 4) << "the subclass's row spacing";
    EXPECT_EQ(grid.numberOfRows(), 3u);
    EXPECT_EQ(page->fields().size(), 3u);
    EXPECT_EQ(page->fields()[0], name);
    const auto& arranged = page->stackView()->arrangedSubviews();
    ASSERT_EQ(arranged.size(), 2u);
    EXPECT_EQ(arranged[0], page->gridViewController()->view()) << "the form comes first";
    EXPECT_EQ(arranged[1], below) << "views added later come below the form";
}

TEST(VXPropertyPageTableAdditionalOptions, PanelRowsAreIndentedAndItsFieldsStayItsOwn) {
    auto page = makePage<VXPropertyPageTableViewController>();
    auto panel = platform::create<VXPropertyPageTableViewController::AdditionalOptions>();
    auto emptyLabel = textField("", "Retry");
    auto unlabelled = platform::create<VXPropertyPageCheckBoxField>();
    unlabelled->setView(std::make_shared<platform::Button>());
    // The comma expression adds the header and then fetches it. It has to be kept now, because
    // header() returns the most recent one and the next addHeader replaces it.
    auto firstHeader = (panel->addHeader(nullptr, "Older"), panel->header());
    panel->addHeader(nullptr, "Reconnect");
    panel->addField(emptyLabel);
    panel->addField(unlabelled);
    panel->addField(platform::create<VXPropertyPageCheckBoxField>());  // no view: kept, not shown

    const auto& rows = panel->mainStackView()->arrangedSubviews();
    // Three fields were added but two have a view, so two headers and two rows make four, while
    // fields() further down still counts three.
    ASSERT_EQ(rows.size(), 4u) << "two headers and two rows";
    EXPECT_EQ(rows[0], panel->header()->view()) << "the last header is first";
    EXPECT_EQ(rows[1], firstHeader->view()) << "an earlier header stays";
    auto labelled = std::static_pointer_cast<platform::StackView>(rows[2]);
    EXPECT_EQ(labelled->edgeInsets().left, 40);
    // The choice between a labelled and a plain row depends on whether the field has a label view
    // and not on its text: emptyLabel has one showing "", unlabelled has none and gets a row with
    // just its control.
    ASSERT_EQ(labelled->arrangedSubviews().size(), 2u) << "an empty label text still makes a labelled row";
    EXPECT_EQ(std::static_pointer_cast<platform::TextField>(labelled->arrangedSubviews()[0])->stringValue(), "");
    auto plain = std::static_pointer_cast<platform::StackView>(rows[3]);
    ASSERT_EQ(plain->arrangedSubviews().size(), 1u);
    EXPECT_EQ(unlabelled->view()->contentHuggingPriority(0), 249);
    EXPECT_EQ(panel->fields().size(), 3u);

    auto host = textField("Host:", "Host");
    // One call makes two grid rows, the field's and below it the panel's. The returned row is the
    // field's, index 0, so a caller that adjusts it does not touch the panel.
    auto row = page->addView(host, panel);
    const auto& grid = *page->gridViewController()->grid();
    ASSERT_EQ(grid.numberOfRows(), 2u);
    EXPECT_EQ(row.index(), 0u);
    // viewAt takes the column first and then the row: (1, 1) is the control column of the second
    // row, and (0, 1) is the label column beside it, which stays empty.
    EXPECT_EQ(grid.viewAt(1, 1), panel->view()) << "the panel sits in the control column below the field";
    EXPECT_EQ(grid.viewAt(0, 1), nullptr);
    EXPECT_EQ(page->fields(), std::vector<VXPropertyPageFieldPtr>{host}) << "the panel's fields are not the page's";
}

class SelectionRecordingTabPage : public VXPropertyPageTabViewController {
public:
    using VXPropertyPageTabViewController::VXPropertyPageTabViewController;
    // Supplies the inset that the centred tab must show below as 16 on the leading and -16 on the
    // trailing edge.
    double padPadding() const override { return 16; }
    void tabViewDidSelectPage(std::int64_t index) override { selected.push_back(index); }
    std::vector<std::int64_t> selected;
};

TEST(VXPropertyPageTabViewController, TabsPlaceTheirViewsAndReportTheSelectedIndex) {
    auto page = makePage<SelectionRecordingTabPage>();
    // Has to be asked before the first addTabPage, since adding a tab is what brings the stack
    // into being here; the insets are read from it right after the tabs are added.
    EXPECT_EQ(page->stackView(), nullptr) << "nothing is built before the view loads";
    auto padded = box(100, 40), centred = box(100, 40), filling = box(100, 40);
    // The four numbers are top, left, bottom and right. The far edges turn negative as constraint
    // constants because the view's edge lies before the container's: 5 and 6 stay as they are,
    // bottom 7 becomes -7 and right 8 becomes -8.
    page->addTabPage("General", padded, VXPropertyPageTabViewController::Position::padding({5, 6, 7, 8}));
    page->addTabPage("Screen", centred, VXPropertyPageTabViewController::Position::center());
    page->addTabPage("Notes", filling, VXPropertyPageTabViewController::Position::fill());
    EXPECT_EQ(page->stackView()->edgeInsets().left, 20) << "the tab page's own insets";

    const auto& tabs = *page->tabView();
    ASSERT_EQ(tabs.numberOfTabViewItems(), 3u);
    EXPECT_EQ(tabs.tabViewItemAtIndex(1)->label(), "Screen");
    // A padded view is wrapped in a container, and that container is the tab's view. The
    // constraints are therefore looked up on the superview and not on the view itself.
    auto paddedContainer = padded->superview();
    ASSERT_TRUE(paddedContainer);
    EXPECT_EQ(tabs.tabViewItemAtIndex(0)->view(), paddedContainer);
    EXPECT_TRUE(hasConstraint(*paddedContainer, padded, Attribute::top, paddedContainer, Attribute::top, 5));
    EXPECT_TRUE(hasConstraint(*paddedContainer, padded, Attribute::leading, paddedContainer, Attribute::leading, 6));
    EXPECT_TRUE(hasConstraint(*paddedContainer, padded, Attribute::trailing, paddedContainer, Attribute::trailing, -8));
    EXPECT_TRUE(hasConstraint(*paddedContainer, padded, Attribute::bottom, paddedContainer, Attribute::bottom, -7));
    auto centredContainer = tabs.tabViewItemAtIndex(1)->view();
    EXPECT_TRUE(
        hasConstraint(*centredContainer, centred, Attribute::leading, centredContainer, Attribute::leading, 16));
    EXPECT_TRUE(
        hasConstraint(*centredContainer, centred, Attribute::trailing, centredContainer, Attribute::trailing, -16));
    EXPECT_EQ(tabs.tabViewItemAtIndex(2)->view(), filling) << "a filling page is the tab's content itself";
    // Without a container there are no constraints to stretch the view, so it follows the tab's
    // size through its resizing mask in both directions.
    EXPECT_EQ(filling->autoresizingMask(), platform::View::widthSizable | platform::View::heightSizable);

    // Drops whatever was recorded while the tabs were being added, so the list compared below
    // holds just the two clicks, in the order they were made.
    page->selected.clear();
    page->tabView()->userClicksTab(2);
    page->tabView()->userClicksTab(1);
    EXPECT_EQ(page->selected, (std::vector<std::int64_t>{2, 1}));
}

// A page laid out by a grid of its own.
class GridOnlyPage : public VXPropertyPageViewController {
public:
    GridOnlyPage() : VXPropertyPageViewController(std::nullopt, nilLogger(), nullptr) {}
    // A bare view is enough, because the tests hand the page to a grid controller as its owner and
    // then look at the grid alone.
    void loadView() override { setView(std::make_shared<platform::View>()); }
};

TEST(VXPropertyPageGridBaselines, ARowsLabelSitsOnTheBaselineOfItsChosenControl) {
    auto owner = std::make_shared<GridOnlyPage>();
    VXPropertyPageGridViewController grid(owner, 0);
    // A tall control first: the label lines up with the text field after it.
    auto tall = platform::create<VXPropertyPageCheckBoxField>();
    // 60 high and without text, against 22 for the field after it. If the row took its baseline
    // from its first view, the label would line up with this box.
    tall->setView(box(40, 60));
    tall->setLabelView(platform::TextField::labelWithString("Server:"));
    auto server = textField("", "Server");
    auto row = grid.addViews({tall, server}, {true, 0});
    ASSERT_TRUE(row);
    // Several controls in one row are wrapped in a stack, which sits in column 1 of row 0, the
    // label being in column 0.
    auto stack = std::static_pointer_cast<platform::StackView>(grid.grid()->viewAt(1, 0));
    EXPECT_EQ(stack->firstBaselineOffsetFromTop(), server->view()->firstBaselineOffsetFromTop());

    // Frames are meaningful only after this, and the baselines below are computed from them.
    grid.grid()->layout();
    auto label = grid.grid()->viewAt(0, 0);
    // A baseline in grid coordinates is the view's own top plus its offset from that top: a view
    // starting at 3 whose baseline lies 13 further down has it at 16. Both sides are brought to
    // grid coordinates this way before they are compared.
    const double labelBaseline = label->frame().minY() + label->firstBaselineOffsetFromTop();
    const double stackBaseline = stack->frame().minY() + stack->firstBaselineOffsetFromTop();
    EXPECT_DOUBLE_EQ(labelBaseline, stackBaseline);
    // The grid's layout gives the stack its frame; the stack's own layout then places the field
    // inside it. Without this call the field's position in the sum below would not be settled.
    stack->layout();
    // Three steps from grid to text: where the stack starts, where the field starts within the
    // stack, and where the field's baseline lies.
    const double fieldBaseline = stack->frame().minY() + server->view()->frame().minY() +
                                 server->view()->firstBaselineOffsetFromTop();
    EXPECT_DOUBLE_EQ(labelBaseline, fieldBaseline) << "the label reads on the text field's line";
}

TEST(VXPropertyPageGridBaselines, APopUpIsTheReferenceOnlyWithoutATextField) {
    auto owner = std::make_shared<GridOnlyPage>();
    VXPropertyPageGridViewController grid(owner, 0);
    auto popUp = platform::create<VXPropertyPageCheckBoxField>();
    auto button = std::make_shared<platform::PopUpButton>();
    popUp->setView(button);
    auto check = platform::create<VXPropertyPageCheckBoxField>();
    check->setView(std::make_shared<platform::Button>());
    // The plain button comes first and the pop-up second, so position does not decide. With no
    // text field in the row the pop-up is the reference.
    grid.addViews({check, popUp}, {true, 0});
    auto stack = grid.grid()->viewAt(1, 0);
    EXPECT_EQ(stack->firstBaselineOffsetFromTop(), button->firstBaselineOffsetFromTop());

    // Joined rows look into a stack for its first text field.
    auto inner = platform::StackView::stackViewWithViews({std::make_shared<platform::TextField>(), box(20, 20)});
    auto composite = platform::create<VXPropertyPageCheckBoxField>();
    composite->setView(inner);
    grid.addViews({composite});
    // Row 1, since the row with the pop-up already took row 0. The composite field's view is
    // itself a stack, and the baseline has to come from the text field inside it.
    auto joined = grid.grid()->viewAt(1, 1);
    EXPECT_EQ(joined->firstBaselineOffsetFromTop(), inner->arrangedSubviews()[0]->firstBaselineOffsetFromTop());
    // Adding the row also changes the nested text field, not just the stack that was handed in.
    EXPECT_EQ(inner->arrangedSubviews()[0]->contentHuggingPriority(1), 1000);
}

TEST(TablePagePicture, AHeaderAFormWithAPanelAndAFooter) {
    auto page = makePage<VXPropertyPageTableViewController>();
    // Sized 48 by 48 to match the picture's place in a page header.
    page->addHeader(testkit::imageWith({testkit::solidBitmap(48, 48, {40, 110, 200, 255})}),
                    "The computer and the account it logs on with.");
    page->addView(textField("Display Name:", "Name"));
    page->addView(textField("Computer Name:", "ComputerName"));
    page->addViews(
        {textField("User Name:", "UserName", 150), textField<VXPropertyPageInt32TextField>("Port:", "Port", 60)},
        {true, 0});
    auto panel = platform::create<VXPropertyPageTableViewController::AdditionalOptions>();
    auto retry = platform::create<VXPropertyPageCheckBoxField>();
    auto retryBox = std::make_shared<platform::Button>();
    retryBox->setButtonType(platform::ButtonType::switch_);
    retryBox->setTitle("Reconnect when the connection drops");
    retryBox->sizeToFit();
    retry->setView(retryBox);
    // Goes into the panel, so it appears in the picture but is absent from the page's fields
    // counted below.
    panel->addField(retry);
    auto reconnect = platform::create<VXPropertyPageCheckBoxField>();
    auto reconnectBox = std::make_shared<platform::Button>();
    reconnectBox->setButtonType(platform::ButtonType::switch_);
    // A check box's title is its label text; the box is titled before the
    // form is laid out, as a plug-in's interface definition would have it.
    reconnect->setLabelText("Connect to the console session");
    reconnectBox->setTitle("Connect to the console session");
    reconnect->setView(reconnectBox);
    reconnect->setPropertyNames({"Console"});
    page->addView(reconnect, panel);
    auto footer = platform::create<VXPropertyPageCheckBoxField>();
    // The check box field merely carries a label view here; it has no property name, so it takes
    // nothing from the container.
    footer->setView(platform::TextField::labelWithString("Values are saved when the sheet closes."));
    page->addFooter(footer);

    auto collection = std::make_shared<VXPropertyPageCollectionBase>(
        "Remote Desktop", nullptr,
        std::vector<VXPropertyPageCollectionCategoryPtr>{
            platform::create<VXPropertyPageCollectionCategory>("Connection", std::vector<VXPropertyPagePtr>{page})});
    auto controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
    auto window = platform::create<platform::Window>(platform::Rect{{0, 0}, {720, 480}});
    window->setContentViewController(controller);
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // The keys repeat the property names given to the fields above. The port is stored as a 32-bit
    // integer because its field is the Int32 kind, and Console as a bool for the check box.
    container->setValue("Name", "Office PC");
    container->setValue("ComputerName", "office.example.net");
    container->setValue("UserName", "alex");
    container->setValue("Port", std::int32_t(3389));
    container->setValue("Console", true);
    controller->load(container);
    ASSERT_TRUE(controller->outlineView()->selectRow(1));
    // Display name, computer name, user name, port and the console check box make five, and the
    // footer is the sixth. The panel's reconnect box is not counted.
    EXPECT_EQ(page->fields().size(), 6u) << "five in the form and the footer";
    EXPECT_TRUE(testkit::writeSnapshot(*window, "property-page-table"));
    // Takes the window off the screen again, so that it does not stay open behind later tests.
    window->orderOut();
}

}  // namespace
