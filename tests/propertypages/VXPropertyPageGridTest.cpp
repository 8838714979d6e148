// Grid pages: where rows put labels and controls, the spacings they give,
// hidden rows, and a picture of a hosted two-page collection with a grid page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/RecordingGraphicsContext.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionBase.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionHostingViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageGridViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

// A page laid out by its grid when its view loads.
class GridPage : public VXPropertyPageViewController {
public:
    using Build = std::function<void(VXPropertyPageGridViewController&)>;
    // A null build is allowed and leaves the page's grid without rows; the GridRows fixture and
    // the Display page both pass one.
    GridPage(std::string name, Build build)
        : VXPropertyPageViewController(std::nullopt, platform::create<VXNilLogger>(), nullptr),
          name_(std::move(name)),
          build_(std::move(build)) {}
    std::string name() const override { return name_; }
    // Creates the grid for this page, runs build on it, and only then makes the grid's view the
    // page's view, so the rows exist before the view is handed over. The page must already be
    // owned by a shared_ptr when this runs, because shared_from_this has no owner to share
    // otherwise; the tests therefore create pages with make_shared.
    void loadView() override {
        auto self = std::static_pointer_cast<VXPropertyPageViewController>(
            std::dynamic_pointer_cast<VXPropertyPageViewController>(shared_from_this()));
        grid = std::make_shared<VXPropertyPageGridViewController>(self, 20);
        if (build_) build_(*grid);
        setView(grid->view());
    }
    // Null until loadView has run, so read it only after the page has been shown or loaded.
    std::shared_ptr<VXPropertyPageGridViewController> grid;

private:
    std::string name_;
    Build build_;
};

// Makes a field bound to one key, with a control and, for a non-empty label, a right-aligned label
// view. An empty label still sets the label text but leaves the label view unset, which is how the
// tests get unlabelled fields. The default control is created anew on each call, so two fields
// never share one.
template <class Field>
std::shared_ptr<Field> labelled(const std::string& label, const std::string& key,
                                platform::ViewPtr control = std::make_shared<platform::TextField>()) {
    auto field = platform::create<Field>();
    // Only a control without a width gets the standard 220 by 22; one sized beforehand, such as
    // the 70 point field from narrowField, keeps its size.
    if (control->frame().size.width == 0) control->setFrameSize({220, 22});
    field->setView(control);
    field->setLabelText(label);
    if (!label.empty()) {
        auto labelView = platform::TextField::labelWithString(label);
        labelView->setAlignment(platform::TextAlignment::right);
        field->setLabelView(labelView);
    }
    field->setPropertyNames({key});
    return field;
}

platform::ViewPtr narrowField() {
    auto field = std::make_shared<platform::TextField>();
    field->setFrameSize({70, 22});
    return field;
}

// The grid is built straight on the page here, without loadView, so page->grid stays null and the
// tests use the fixture's own grid. The page must be declared before the grid, since members are
// initialised in declaration order and the grid takes the page.
class GridRows : public testing::Test {
protected:
    std::shared_ptr<GridPage> page = std::make_shared<GridPage>("General", nullptr);
    VXPropertyPageGridViewController grid{page, 20};
};

// Cells are addressed by column first and row second: viewAt(1, 0) is the control of the first
// row, viewAt(0, 1) the label of the second.
TEST_F(GridRows, OneFieldRowsKeepLabelsInTheirColumnAndAppendTheirFields) {
    auto name = labelled<VXPropertyPageStringTextField>("Name:", "Name");
    auto unlabelled = labelled<VXPropertyPageStringTextField>("", "Comment");
    // This field has neither label nor control; it must still take a row and be counted among the
    // page's fields, with its control cell left null.
    auto bare = platform::create<VXPropertyPageStringTextField>();
    grid.addView(name);
    grid.addView(unlabelled);
    grid.addView(bare);
    grid.addView(labelled<VXPropertyPageStringTextField>("Wide", "Wide"), VXPropertyGridRowOptions::fullWidthRow());

    ASSERT_EQ(grid.grid()->numberOfRows(), 4u);
    EXPECT_EQ(page->fields().size(), 4u) << "every field, also those without a control";
    EXPECT_EQ(grid.grid()->viewAt(0, 0), name->labelView());
    EXPECT_EQ(grid.grid()->viewAt(1, 0), name->view());
    auto empty = std::dynamic_pointer_cast<platform::TextField>(grid.grid()->viewAt(0, 1));
    ASSERT_TRUE(empty) << "a field without label still gets an empty label";
    EXPECT_EQ(empty->stringValue(), "");
    EXPECT_EQ(grid.grid()->viewAt(1, 1), unlabelled->view());
    EXPECT_EQ(grid.grid()->viewAt(1, 2), nullptr);
    // The first label is the one from row 0 and is not replaced by the labelled "Wide" row added
    // later.
    EXPECT_EQ(grid.firstLabel(), name->labelView());
    EXPECT_EQ(name->view()->contentHuggingPriority(0), 249);
    EXPECT_EQ(name->view()->contentCompressionResistancePriority(0), 249);
    EXPECT_EQ(grid.grid()->row(3).placement, platform::GridCellPlacement::leading);
}

TEST_F(GridRows, ExtraSpaceAndTheDefaultsPresetSetTheRowsBottomPadding) {
    grid.addView(labelled<VXPropertyPageStringTextField>("A", "A"), {false, 8, 0, false});
    // The defaults are shared state returned by reference, so this takes a copy and puts it back
    // before row C is added. Without that, the 12 would leak into row C and into other tests. Row
    // C ending at 0 while row B keeps 12 also shows that a row takes its padding when it is added.
    const auto saved = VXPropertyGridRowOptions::defaults();
    VXPropertyGridRowOptions::defaults().extraSpace = 12;
    grid.addView(labelled<VXPropertyPageStringTextField>("B", "B"));
    VXPropertyGridRowOptions::defaults() = saved;
    grid.addView(labelled<VXPropertyPageStringTextField>("C", "C"));
    EXPECT_EQ(grid.grid()->row(0).trailingPadding, 8);
    EXPECT_EQ(grid.grid()->row(1).trailingPadding, 12);
    EXPECT_EQ(grid.grid()->row(2).trailingPadding, 0);
}

struct OverlapCase {
    std::int64_t overlapFields;
    int overlapping;  // how many controls overlap their right neighbour
};

// Three controls have two neighbouring pairs, and overlapping the first n controls joins n - 1 of
// them. INT64_MAX covers all three controls and gives 2, a value of 2 joins just the first pair
// and gives 1, and both 1 and 0 leave no pair to join.
TEST_F(GridRows, JoinedRowsOverlapTheFirstControlsByOnePoint) {
    for (auto [overlap, expected] : std::vector<OverlapCase>{{INT64_MAX, 2}, {2, 1}, {1, 0}, {0, 0}}) {
        std::vector<VXPropertyPageFieldPtr> fields;
        for (int i = 0; i < 3; ++i) fields.push_back(labelled<VXPropertyPageStringTextField>("", "K"));
        auto row = grid.addViews(fields, {false, 0, overlap, false});
        ASSERT_TRUE(row);
        // The grid is not emptied between cases, so the stack is looked up through the returned
        // row's index; the four cases fill rows 0 to 3.
        auto stack = std::dynamic_pointer_cast<platform::StackView>(grid.grid()->viewAt(1, row->index()));
        ASSERT_TRUE(stack);
        int overlapping = 0;
        const auto& views = stack->arrangedSubviews();
        // The last control has no right neighbour and is skipped. Writing the bound as i + 1 <
        // size also avoids subtracting from an unsigned zero. A custom spacing of -1 marks an
        // overlap, while the stack's general spacing stays 6.
        for (std::size_t i = 0; i + 1 < views.size(); ++i)
            if (stack->customSpacingAfterView(views[i]) == -1) ++overlapping;
        EXPECT_EQ(overlapping, expected) << "overlapFields " << overlap;
        EXPECT_EQ(stack->spacing(), 6);
    }
    EXPECT_FALSE(grid.addViews({})) << "no fields, no row";
    EXPECT_EQ(grid.grid()->numberOfRows(), 4u);
    EXPECT_EQ(grid.firstLabel(), nullptr) << "rows without a first label leave it unset";
}

// The first field's label goes to the label column, and each later label stands in the stack just
// before its own control. The third field has no label view and adds only its control, so the
// stack holds 1 + 2 + 1 = 4 views.
TEST_F(GridRows, SeparateRowsShowTheInlineLabelOfLaterFieldsThatHaveOne) {
    auto host = labelled<VXPropertyPageStringTextField>("Host:", "Host");
    auto port = labelled<VXPropertyPageInt32TextField>("Port:", "Port");
    auto silent = labelled<VXPropertyPageInt32TextField>("", "Other");
    auto row = grid.addViews({host, port, silent}, {true, 0, 0, false});
    ASSERT_TRUE(row);
    auto stack = std::dynamic_pointer_cast<platform::StackView>(grid.grid()->viewAt(1, row->index()));
    ASSERT_TRUE(stack);
    std::vector<platform::ViewPtr> expected = {host->view(), port->labelView(), port->view(), silent->view()};
    EXPECT_EQ(stack->arrangedSubviews(), expected);
    EXPECT_EQ(grid.grid()->viewAt(0, row->index()), host->labelView());
}

TEST_F(GridRows, HiddenRowsTakeNoRoom) {
    auto first = grid.addView(labelled<VXPropertyPageStringTextField>("A", "A"));
    auto second = grid.addView(labelled<VXPropertyPageStringTextField>("B", "B"));
    auto third = grid.addRow("Some words");
    grid.setRowSpacing(8);
    // Measured after the row spacing is set, so the later drop in height comes from hiding rows
    // alone.
    const double before = grid.grid()->fittingSize().height;
    // One call on the collection hides both rows; below, only the second is shown again, through
    // its own handle.
    VXPropertyPageGridRowCollection({second, third}).setVisible(false);
    EXPECT_TRUE(grid.grid()->row(1).hidden);
    EXPECT_TRUE(grid.grid()->row(2).hidden);
    EXPECT_LT(grid.grid()->fittingSize().height, before);
    first.setVisible(true);
    second.setVisible(true);
    EXPECT_FALSE(grid.grid()->row(1).hidden);
    EXPECT_EQ(page->fields().size(), 2u) << "text rows add no field";
}

TEST(GridPagePicture, ATwoPageCollectionWithASixFieldGridPage) {
    // The order of these calls fixes the indexes used further down. Fields run from 0 to 5: Name,
    // ComputerName, UserName, Port, Domain, Console. User name and port share row 2, so the check
    // box is field 5 but stands in row 4.
    auto general = std::make_shared<GridPage>("General", [](VXPropertyPageGridViewController& grid) {
        grid.addView(labelled<VXPropertyPageStringTextField>("Display Name:", "Name"));
        grid.addView(labelled<VXPropertyPageStringTextField>("Computer Name:", "ComputerName"));
        grid.addViews({labelled<VXPropertyPageStringTextField>("User Name:", "UserName"),
                       labelled<VXPropertyPageInt32TextField>("Port:", "Port", narrowField())},
                      {true, 8, 0, false});
        grid.addView(labelled<VXPropertyPageStringTextField>("Domain:", "Domain"));
        // A check box says what it means in its own title, its field's label
        // text; its row's label stays empty.
        grid.addView(VXPropertyPageField::checkBoxWithView([](VXPropertyPageCheckBoxField& field) {
            field.setLabelText("Connect to console");
            field.setPropertyName("Console");
        }));
        grid.addRow("Values are saved when the sheet closes.");
    });
    auto display = std::make_shared<GridPage>("Display", nullptr);
    auto collection = std::make_shared<VXPropertyPageCollectionBase>(
        "Remote Desktop", nullptr,
        std::vector<VXPropertyPageCollectionCategoryPtr>{platform::create<VXPropertyPageCollectionCategory>(
            "Connection", std::vector<VXPropertyPagePtr>{general, display})});
    auto controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
    auto window = platform::create<platform::Window>(platform::Rect{{0, 0}, {720, 480}});
    window->setContentViewController(controller);
    // The keys match the property names given to the fields, and the value types match the field
    // types: a 32-bit integer for Port, a bool for Console.
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("Name", "Office PC");
    container->setValue("ComputerName", "office.example.net");
    container->setValue("UserName", "alex");
    container->setValue("Port", std::int32_t(3389));
    container->setValue("Domain", "EXAMPLE");
    container->setValue("Console", true);
    controller->load(container);
    ASSERT_TRUE(controller->outlineView()->selectRow(1));
    EXPECT_EQ(general->fields().size(), 6u);
    EXPECT_EQ(std::static_pointer_cast<platform::TextField>(general->fields()[3]->view())->stringValue(), "3389");
    EXPECT_TRUE(testkit::writeSnapshot(*window, "property-page-grid"));

    auto box = std::static_pointer_cast<platform::Button>(general->fields()[5]->view());
    EXPECT_EQ(box->title(), "Connect to console");
    EXPECT_DOUBLE_EQ(box->frame().size.width, box->fittingSize().width) << "the grid makes room for the title";
    EXPECT_EQ(box->state(), platform::controlStateOn);
    auto rowLabel = std::dynamic_pointer_cast<platform::TextField>(general->grid->grid()->viewAt(0, 4));
    ASSERT_TRUE(rowLabel);
    EXPECT_EQ(rowLabel->stringValue(), "");
    // The right-aligned labels' text ends on one line, where their column ends.
    std::vector<double> ends;
    // Port (3) has its label inline beside its control and the check box (5) has an empty row
    // label, so neither belongs in this comparison.
    for (std::size_t index : {0u, 1u, 2u, 4u}) {
        auto label = general->fields()[index]->labelView();
        // Drawing the label into a recording context yields the text's real position, which the
        // label's frame alone would not tell.
        testkit::RecordingScope recording;
        label->draw(label->bounds(), recording.context());
        auto texts = recording.context().operationsOfKind(platform::RecordingGraphicsContext::Kind::drawText);
        ASSERT_EQ(texts.size(), 1u) << index;
        EXPECT_EQ(texts[0].text, general->fields()[index]->labelText());
        // The text ends at its rectangle's left edge plus its drawn width: a text starting at 10
        // and 70 wide ends at 80. Converting with a null target puts the ends of all four labels
        // into one shared coordinate system.
        ends.push_back(label->convertPointToView({texts[0].rect.minX() + texts[0].textWidth, 0}, nullptr).x);
    }
    for (double end : ends) EXPECT_DOUBLE_EQ(end, ends.front());
    window->orderOut();
}

}  // namespace
