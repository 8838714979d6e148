// The computer-picker field configures its real button at each load: the
// enabled state, the picker's settings from the field and the computer-name
// text, and a fresh result handler. It never touches the container.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComputerPickerButtonField.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

// One page per test: a real button, the text field for the computer name, the field under test
// with its implementation, and a container that records the calls made to it. Members are
// initialised in declaration order before the constructor body runs, so the button and text field
// already exist when the configuration lambda hands them to the field.
struct PickerPage {
    VXComputerPickerButtonPtr button = platform::create<VXComputerPickerButton>();
    platform::TextFieldPtr computerName = std::make_shared<platform::TextField>();
    std::shared_ptr<VXPropertyPageComputerPickerButtonField> field;
    VXPropertyPageFieldImplPtr impl;
    std::shared_ptr<testkit::RecordingDataContainer> container = std::make_shared<testkit::RecordingDataContainer>();

    PickerPage() {
        field = VXPropertyPageField::computerPickerButton([&](VXPropertyPageComputerPickerButtonField& f) {
            f.setView(button);
            f.setPropertyName("ComputerName");
            f.setTextFieldComputerName(computerName);
        });
        // Setters called later on field still take effect in loads made through impl. The tests
        // below rely on this, since they change the field after the page is built.
        impl = field->makeImplementation();
    }
    // The implementation is passed as its own field argument, and that is the pointer the handlers
    // then receive. The error text is dropped here, so a test sees only success or failure.
    bool load() {
        platform::ErrorPtr error;
        return impl->loadField(impl, container, &error);
    }
};

// The first two flags go into the field's setters, and readOnlyBefore decides whether the field is
// made read-only ahead of the load.
struct EnableCase {
    std::string label;
    bool onlyForNew;
    bool isNew;
    bool readOnlyBefore;
    bool enabledAfterLoad;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in its messages instead
// of the raw bytes of the struct.
void PrintTo(const EnableCase& c, std::ostream* out) { *out << c.label; }

class PickerEnabling : public testing::TestWithParam<EnableCase> {};

TEST_P(PickerEnabling, LoadEnablesTheButtonAsTheFieldSays) {
    const auto& c = GetParam();
    PickerPage page;
    page.field->setEnableOnlyForNewObjects(c.onlyForNew);
    page.field->setIsNewObject(c.isNew);
    if (c.readOnlyBefore) {
        // The toggle goes through the implementation before the load, so the case shows which of
        // the two has the last word on the button.
        ASSERT_TRUE(page.impl->didToggleFieldReadOnly(page.impl, true, nullptr));
    }
    ASSERT_TRUE(page.load());
    EXPECT_EQ(page.button->isEnabled(), c.enabledAfterLoad);
}

// The expected state is "not only for new objects, or the object is new". With true and false the
// button ends disabled, and with true and true enabled. With onlyForNew false it ends enabled even
// though read-only was switched on just before.
INSTANTIATE_TEST_SUITE_P(Cases, PickerEnabling,
                         testing::Values(EnableCase{"only for new, existing object", true, false, false, false},
                                         EnableCase{"only for new, new object", true, true, false, true},
                                         EnableCase{"always, even after read-only", false, false, true, true}),
                         testkit::NamedBy<&EnableCase::label>());

TEST(VXPropertyPageComputerPickerButtonField, SettingsComeFromTheFieldAndTheComputerNameText) {
    PickerPage page;
    page.field->setBonjourServiceTypes({"_rfb._tcp", "_ssh._tcp"});
    page.field->setSupportsMultipleDestinationHosts(true);
    page.field->setIsNewObject(true);
    std::vector<bool> askedWith;
    // The answer given here has to turn up as customEntryIsEnabled in the settings. No handler is
    // set for adding multiple entries, which is why canAddMultiple stays false below.
    page.field->onCustomEntryIsEnabled([&](const VXPropertyPageFieldPtr& f, bool isNew) {
        EXPECT_EQ(f, page.impl);
        askedWith.push_back(isNew);
        return true;
    });
    // The text holds two hosts, the second with a port, and must reach the settings as one
    // unchanged string. A load that split or trimmed it would fail the hosts check.
    page.computerName->setStringValue("web-01;db-02:2222");
    // Forgets what was recorded so far, so the empty call list at the end speaks for the load
    // alone.
    page.container->clearCalls();
    ASSERT_TRUE(page.load());
    auto settings = page.button->settings();
    ASSERT_TRUE(settings);
    // No setter switches this on directly. It follows from the service types set above, and the
    // next test, which sets none, expects false.
    EXPECT_TRUE(settings->bonjourIsEnabled());
    EXPECT_TRUE(settings->customEntryIsEnabled());
    EXPECT_FALSE(settings->canAddMultiple());
    EXPECT_TRUE(settings->supportsMultipleDestinationHosts());
    EXPECT_EQ(settings->serviceTypes(), (std::vector<std::string>{"_rfb._tcp", "_ssh._tcp"}));
    EXPECT_EQ(settings->hosts(), "web-01;db-02:2222");
    // One element means the handler was asked once during the load, with the field's new-object
    // flag.
    EXPECT_EQ(askedWith, std::vector<bool>{true});
    EXPECT_TRUE(page.button->resultHandler());
    EXPECT_TRUE(page.container->calls().empty());
}

TEST(VXPropertyPageComputerPickerButtonField, EachLoadMakesFreshSettingsAndAGoneTextFieldGivesNoHosts) {
    PickerPage page;
    ASSERT_TRUE(page.load());
    // The first load's objects are kept so that the second load's can be compared with them by
    // identity, not by content.
    auto firstSettings = page.button->settings();
    auto firstHandler = page.button->resultHandler();
    EXPECT_FALSE(firstSettings->bonjourIsEnabled());
    EXPECT_FALSE(firstSettings->customEntryIsEnabled());
    // The page gives up its pointer to the text field. The next load must still succeed and fall
    // back to empty hosts.
    page.computerName.reset();
    ASSERT_TRUE(page.load());
    EXPECT_NE(page.button->settings(), firstSettings);
    EXPECT_NE(page.button->resultHandler(), firstHandler);
    EXPECT_EQ(page.button->settings()->hosts(), "");
}

TEST(VXPropertyPageComputerPickerButtonField, ALoadHandlerReplacesTheConfiguration) {
    PickerPage page;
    std::vector<std::string> steps;
    page.field->onLoad([&](auto&&...) { steps.push_back("load"); });
    page.field->onDidLoad([&](auto&&...) { steps.push_back("did-load"); });
    // The disabled state is a marker. If the usual configuration ran beside the handler it could
    // enable the button, and settings and a result handler would appear.
    page.button->setEnabled(false);
    ASSERT_TRUE(page.load());
    // The did-load handler still runs, after the load handler, although the configuration was
    // skipped.
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "did-load"}));
    EXPECT_FALSE(page.button->isEnabled());
    EXPECT_FALSE(page.button->settings());
    EXPECT_FALSE(page.button->resultHandler());
}

TEST(VXPropertyPageComputerPickerButtonField, SavingWritesNothingAndRunsTheHandlers) {
    PickerPage page;
    std::vector<std::string> steps;
    page.field->onSave([&](auto&&...) { steps.push_back("save"); });
    page.field->onDidSave([&](auto&&...) { steps.push_back("did-save"); });
    page.container->clearCalls();
    // The field has a property name, yet the save leaves the container alone. Both handlers run in
    // order and the step still reports success.
    ASSERT_TRUE(page.impl->saveField(page.impl, page.container, nullptr));
    EXPECT_EQ(steps, (std::vector<std::string>{"save", "did-save"}));
    EXPECT_TRUE(page.container->calls().empty());
}

TEST(VXPropertyPageComputerPickerButtonField, AnotherViewMakesLoadAndTogglesNoOps) {
    PickerPage page;
    // A plain button takes the place of the picker button, so the field has a view but not one of
    // the class it configures.
    page.field->setView(std::make_shared<platform::Button>());
    bool handled = false;
    page.field->onDidLoad([&](auto&&...) { handled = true; });
    page.field->onDidToggleEnabled([&](auto&&...) { handled = true; });
    ASSERT_TRUE(page.load());
    // Both steps report success without calling their did-handlers. One flag serves for the two,
    // because neither handler may run.
    ASSERT_TRUE(page.impl->didToggleFieldEnabled(page.impl, true, nullptr));
    EXPECT_FALSE(handled);
}

TEST(VXPropertyPageComputerPickerButtonField, HostHooksAnswerFalseOrNothingWithoutHandlers) {
    auto field = platform::create<VXPropertyPageComputerPickerButtonField>();
    // These hooks are called on the field itself, with no implementation in between. Without
    // handlers the questions answer false and the two notifications below do nothing.
    EXPECT_FALSE(field->customEntryIsEnabledDynamic(field, true));
    EXPECT_FALSE(field->canAddMultipleDynamic(field, true));
    field->setProtocolDynamic("SSH");
    field->didSetComputerNameDynamic();
    std::string protocol;
    int computerNames = 0;
    field->onSetProtocol([&](const std::string& p) { protocol = p; });
    field->onDidSetComputerName([&] { ++computerNames; });
    // Returning the argument shows that isNew is passed through: the true given below comes back
    // as true.
    field->onCanAddMultiple([](auto&, bool isNew) { return isNew; });
    field->setProtocolDynamic("SSH");
    field->didSetComputerNameDynamic();
    EXPECT_EQ(protocol, "SSH");
    EXPECT_EQ(computerNames, 1);
    EXPECT_TRUE(field->canAddMultipleDynamic(field, true));
    EXPECT_TRUE(field->hasCanAddMultipleHandler());
    // Assigning null empties the slot, so the has-query goes back to false.
    field->onCanAddMultiple(nullptr);
    EXPECT_FALSE(field->hasCanAddMultipleHandler());
}

}  // namespace
