// A property page in a real window: a person types into it and the host
// saves it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionBase.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionHostingViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageGridViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>

#include "gtk/DesktopUser.h"
#include "gtk/PresentingTest.h"
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using gtktest::DesktopUser;

// A page of labelled text fields, laid out by its grid when its view loads.
class FieldsPage : public VXPropertyPageViewController {
public:
    // Each pair is a label and the container key its field is bound to; no field exists until
    // loadView runs.
    FieldsPage(std::string name, std::vector<std::pair<std::string, std::string>> labelsAndKeys)
        : VXPropertyPageViewController(std::nullopt, platform::create<VXNilLogger>(), nullptr),
          name_(std::move(name)),
          labelsAndKeys_(std::move(labelsAndKeys)) {}
    std::string name() const override { return name_; }
    void loadView() override {
        // The grid takes the page as a shared pointer, so a page has to be owned by one before its
        // view loads; the test below uses make_shared for that.
        auto self = std::dynamic_pointer_cast<VXPropertyPageViewController>(shared_from_this());
        grid_ = std::make_shared<VXPropertyPageGridViewController>(self, 20);
        for (const auto& [label, key] : labelsAndKeys_) {
            auto field = platform::create<VXPropertyPageStringTextField>();
            auto control = std::make_shared<platform::TextField>();
            control->setFrameSize({220, 22});
            field->setView(control);
            field->setLabelText(label);
            field->setLabelView(platform::TextField::labelWithString(label));
            // The key ties this field to one value of the container: "ComputerName" is what the
            // field shows after load and what save writes back.
            field->setPropertyNames({key});
            grid_->addView(field);
        }
        setView(grid_->view());
    }
    // The static cast holds because loadView gives each field a TextField as its view. An index
    // past the last field throws from at().
    std::shared_ptr<platform::TextField> textField(std::size_t index) const {
        return std::static_pointer_cast<platform::TextField>(fields().at(index)->view());
    }

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> labelsAndKeys_;
    std::shared_ptr<VXPropertyPageGridViewController> grid_;
};

using PropertyPageWindow = gtktest::PresentingTest;

}  // namespace

// Follows a value the whole way round: container to field on load, keyboard to field through the X
// server, field to container on save. The second field stays untouched to show that an edit
// changes its own key alone.
TEST_F(PropertyPageWindow, IsTypedIntoByAPersonAndSavedIntoTheContainer) {
    auto page = std::make_shared<FieldsPage>(
        "General", std::vector<std::pair<std::string, std::string>>{{"Computer Name:", "ComputerName"},
                                                                    {"User Name:", "UserName"}});
    auto collection = std::make_shared<VXPropertyPageCollectionBase>(
        "Remote Desktop", nullptr,
        std::vector<VXPropertyPageCollectionCategoryPtr>{
            platform::create<VXPropertyPageCollectionCategory>("Connection", std::vector<VXPropertyPagePtr>{page})});
    auto controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
    auto window = platform::create<platform::Window>(platform::Rect{{100, 100}, {720, 480}});
    window->setTitle("Office PC Properties");
    window->setContentViewController(controller);
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // Both values are set before load, so what the fields show can only have come from the
    // container.
    container->setValue("ComputerName", "office.example.net");
    container->setValue("UserName", "alex");
    controller->load(container);
    // The test never calls loadView itself; the page has to be selected and shown before
    // textField(0) can find a field.
    ASSERT_TRUE(controller->outlineView()->selectRow(1));
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));

    auto computerName = page->textField(0);
    // Checked before typing, so that a failed load is not mistaken for a failed edit.
    ASSERT_EQ(computerName->stringValue(), "office.example.net");
    // The click selects the field's text, so the typing replaces it; Tab
    // moves on and so commits it.
    DesktopUser::click(*computerName);
    DesktopUser::type("db-01.example.org");
    DesktopUser::key("Tab");
    // Key presses arrive as display events, so the loop has to run before the field can change.
    // Waiting here also keeps save from running ahead of the commit; the 5 is a limit, and the
    // wait ends as soon as the text matches.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return computerName->stringValue() == "db-01.example.org"; }, 5))
        << computerName->stringValue();
    controller->save(container);
    EXPECT_EQ(container->value("ComputerName"), testkit::DataValue(std::string("db-01.example.org")));
    EXPECT_EQ(container->value("UserName"), testkit::DataValue(std::string("alex")));
    window->close();
}
