// A small form of bound fields, loaded from a container and drawn, so that a
// person can look at the required label, the values and the placeholder.

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

class FieldForm : public testkit::ApplicationTest {};

TEST_F(FieldForm, ShowsTheLoadedValuesWithTheRequiredLabelInBold) {
    // The rows are 32 points apart, at 96, 64 and 32. Each label starts 2 points further along
    // than its field, which puts the middle of a 20 point label at 108 beside a 22 point field at
    // 107.
    auto window = create<Window>(Rect{0, 0, 360, 130});
    auto content = window->contentView();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("ComputerName", "web-01.example.com");
    container->setValue("Port", std::int32_t(3389));
    container->setValue("AutoReconnect", true);

    auto labelAt = [&](double y) {
        auto label = TextField::labelWithString("");
        // The font starts out regular, so a bold label later on can only come from the required
        // setting.
        label->setFont(Font::systemFont(13));
        label->setFrame(Rect{10, y, 110, 20});
        content->addSubview(label);
        return label;
    };
    auto computer = VXPropertyPageField::stringText([&](auto& f) {
        f.setView(std::make_shared<TextField>(Rect{130, 96, 210, 22}));
        f.setLabelView(labelAt(98));
        f.setLabelText("Computer:");
        f.setPropertyName("ComputerName");
        f.setIsRequired(true);
    });
    auto port = VXPropertyPageField::int32Text([&](auto& f) {
        f.setView(std::make_shared<TextField>(Rect{130, 64, 80, 22}));
        f.setLabelView(labelAt(66));
        f.setLabelText("Port:");
        f.setPropertyName("Port");
    });
    // This field has no property name, so its load succeeds without reading anything and the
    // placeholder stays visible in the picture.
    auto user = VXPropertyPageField::stringText([&](auto& f) {
        f.setView(std::make_shared<TextField>(Rect{130, 32, 210, 22}));
        f.setLabelView(labelAt(34));
        f.setLabelText("User name:");
        f.setPlaceholderText("Inherited from the folder");
    });
    auto reconnect = VXPropertyPageField::checkBox([&](auto& f) {
        // The box starts without a title and has no label view; its label text becomes its title.
        f.setView(Button::checkboxWithTitle("", nullptr, ""));
        f.view()->setFrame(Rect{130, 6, 210, 20});
        f.setLabelText("Reconnect automatically");
        f.setPropertyName("AutoReconnect");
    });
    // The fields have different classes, so the list's type is written out to turn them into their
    // common base.
    for (const VXPropertyPageFieldPtr& field : std::vector<VXPropertyPageFieldPtr>{computer, port, user, reconnect}) {
        content->addSubview(field->view());
        // Making the implementation moves label text, weight and placeholder into the views, and
        // loading then adds the values. The implementation can go after each round, since the
        // views keep what they were given.
        auto impl = std::dynamic_pointer_cast<VXImplementablePropertyPageField>(field)->makeImplementation();
        platform::ErrorPtr error;
        ASSERT_TRUE(impl->loadField(impl, container, &error)) << field->className();
    }

    EXPECT_TRUE(std::static_pointer_cast<TextField>(computer->labelView())->font()->traits().bold);
    EXPECT_FALSE(std::static_pointer_cast<TextField>(port->labelView())->font()->traits().bold);
    // The number 3389 was stored as an integer, and the field shows it as text.
    EXPECT_EQ(std::static_pointer_cast<TextField>(port->view())->stringValue(), "3389");
    EXPECT_EQ(std::static_pointer_cast<Button>(reconnect->view())->state(), controlStateOn);
    // The picture is not compared with anything; the test only requires that it could be written.
    ASSERT_TRUE(testkit::writeSnapshot(*window, "property-page-fields"));
}
