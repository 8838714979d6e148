// Both password field kinds against a recording container, through the real
// password control: the one-time set-up of the control from the options,
// the secret moving only through the plug-in's handlers, and the toggles
// acting on the password field proper.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXFancierPasswordField.h>
#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePasswordTextField.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/SystemLogCapture.h>

namespace {

// Runs the same typed tests over the plain and the grid password field, each with a real control
// and a container that records its calls. A test first describes the field in a configure
// callback, then makes the implementation, which applies that description to the control, and
// afterwards works through the implementation: load, save and the two toggles. Handlers fail by
// raising an error, and the implementation turns that into a false result plus the error. This
// constant is the text searched for in errors and log output, so it must not occur in any message
// a test expects.
constexpr const char* secret = "c0rrect-h0rse";

// The two kinds differ only in the factory that makes them: the plain one
// gets the control from the plug-in, the grid one comes with it.
template <class Kind>
std::shared_ptr<Kind> makeField(const VXPropertyPageField::Configure<Kind>& configure);

// Supplies the control and label that the plain factory leaves out, before running the caller's
// configure, so a test can still replace the control with another. An empty configure is skipped,
// because calling an empty function object would throw. The general template has no body, so each
// further kind needs a specialization of its own.
template <>
std::shared_ptr<VXPropertyPagePasswordTextField> makeField(
    const VXPropertyPageField::Configure<VXPropertyPagePasswordTextField>& configure) {
    return VXPropertyPageField::password([&](VXPropertyPagePasswordTextField& field) {
        field.setView(platform::create<VXFancierPasswordField>());
        field.setLabelView(platform::TextField::labelWithString(""));
        if (configure) configure(field);
    });
}

// The factory brings control and label itself, so configure is passed straight on, including an
// empty one.
template <>
std::shared_ptr<VXPropertyPageGridPasswordTextField> makeField(
    const VXPropertyPageField::Configure<VXPropertyPageGridPasswordTextField>& configure) {
    return VXPropertyPageField::passwordWithView(configure);
}

// A plug-in's handlers: the stored password shown in the control, the
// control's text written back.
void bindPassword(VXPropertyPageField& field) {
    // The error is raised before the control is touched, so a failed read leaves the text that was
    // there. The cast is unchecked: bind this only to a field whose view is a
    // VXFancierPasswordField.
    field.onLoad([](const VXPropertyPageFieldPtr& f, const VXDataContainerPtr& container) {
        platform::ErrorPtr error;
        auto text = container->stringForKey("Password", &error);
        if (!text) platform::raise(error);
        std::static_pointer_cast<VXFancierPasswordField>(f->view())->setStringValue(*text);
    });
    // Uses the fixed key "Password" whatever property names the field has. A refused write is
    // raised with the container's own error, which may be empty if the container gave none.
    field.onSave([](const VXPropertyPageFieldPtr& f, const VXDataContainerPtr& container) {
        platform::ErrorPtr error;
        const auto text = std::static_pointer_cast<VXFancierPasswordField>(f->view())->stringValue();
        if (!container->setString(text, "Password", &error)) platform::raise(error);
    });
}

template <class Kind>
class PasswordFieldKinds : public testkit::ApplicationTest {
protected:
    // Has to run before anything else in the fixture is used, since field_ and impl_ are null
    // until then. The implementation is made after the field is configured, because it reads the
    // description once at that moment.
    void make(const VXPropertyPageField::Configure<Kind>& configure = nullptr) {
        field_ = makeField<Kind>(configure);
        impl_ = field_->makeImplementation();
    }
    std::shared_ptr<VXFancierPasswordField> control() const {
        return std::static_pointer_cast<VXFancierPasswordField>(field_->view());
    }
    const VXPasswordFieldPtr& inner() const { return control()->passwordField(); }
    // The implementation receives a shared pointer to itself as the first argument. A null error
    // pointer is allowed when the caller needs just the result.
    bool load(platform::ErrorPtr* error = nullptr) { return impl_->loadField(impl_, container_, error); }
    bool save(platform::ErrorPtr* error = nullptr) { return impl_->saveField(impl_, container_, error); }

    std::shared_ptr<Kind> field_;
    VXPropertyPageFieldImplPtr impl_;
    // Exists from the start of each test, so values can be stored before or after make. The
    // failure test replaces it for each of its cases.
    std::shared_ptr<testkit::RecordingDataContainer> container_ = std::make_shared<testkit::RecordingDataContainer>();
};

using Kinds = testing::Types<VXPropertyPagePasswordTextField, VXPropertyPageGridPasswordTextField>;

struct KindNames {
    // Called by the test framework for each type to name its instance of the suite, so results
    // read Grid and Plain instead of an index. The index passed in is not needed.
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, VXPropertyPageGridPasswordTextField> ? "Grid" : "Plain";
    }
};

TYPED_TEST_SUITE(PasswordFieldKinds, Kinds, KindNames);

TYPED_TEST(PasswordFieldKinds, StartWithEveryPartShownAndAStrengthDisplayThatFollowsTheText) {
    // The fixture is a template base class, so its members are reached through this-> in all typed
    // tests; the bare names would not be looked up there.
    this->make();
    EXPECT_TRUE(this->field_->showStrength());
    EXPECT_TRUE(this->field_->showStrengthLabel());
    EXPECT_TRUE(this->field_->hasToggleButton());
    EXPECT_TRUE(this->field_->hasPasswordGeneratorButton());
    EXPECT_EQ(this->field_->viewFont(), nullptr);
    EXPECT_EQ(this->field_->placeholderText(), "");
    EXPECT_TRUE(this->control()->toggleButton());
    EXPECT_TRUE(this->control()->passwordGeneratorButton());
    EXPECT_FALSE(this->control()->copyButton());
    this->control()->setStringValue("Tr0ub4dor&3");
    // Strength has no value to show until there is text, so a password is typed first.
    EXPECT_TRUE(this->inner()->strength().has_value());
    EXPECT_FALSE(this->inner()->strengthLabel().empty());
}

TYPED_TEST(PasswordFieldKinds, SetUpTheControlOnceFromTheDescription) {
    auto image = std::make_shared<platform::Image>(platform::Size{16, 16});
    auto font = platform::Font::systemFont(20);
    this->make([&](auto& field) {
        field.setLabelText("Password:");
        field.setPlaceholderText("Required");
        field.setImage(image);
        // Strength and its label are switched separately. Turning the first off and the second on
        // shows that neither setting overrides the other.
        field.setShowStrength(false);
        field.setShowStrengthLabel(true);
        field.setHasToggleButton(false);
        field.setViewFont(font);
    });
    EXPECT_EQ(std::static_pointer_cast<platform::TextField>(this->field_->labelView())->stringValue(), "Password:");
    EXPECT_EQ(this->impl_->labelText(), "Password:");
    EXPECT_EQ(this->inner()->placeholderString(), "Required");
    EXPECT_EQ(this->impl_->image(), image);
    EXPECT_FALSE(this->control()->hasToggleButton());
    EXPECT_TRUE(this->control()->hasPasswordGeneratorButton());
    EXPECT_FALSE(this->inner()->showStrength());
    EXPECT_TRUE(this->inner()->showStrengthLabel());
    // With the display off, typing must not produce a strength at all: the result is no value
    // rather than a low one.
    this->control()->setStringValue("Tr0ub4dor&3");
    EXPECT_EQ(this->inner()->strength(), std::nullopt) << "no strength while it is not shown";
    EXPECT_NE(this->inner()->font(), font) << "the view font is only kept";

    // Changes to the field after the implementation exists stay in the field. The control keeps
    // the placeholder and the hidden button it was set up with.
    this->field_->setPlaceholderText("Changed");
    this->field_->setHasToggleButton(true);
    EXPECT_EQ(this->inner()->placeholderString(), "Required");
    EXPECT_FALSE(this->control()->hasToggleButton());
}

TYPED_TEST(PasswordFieldKinds, WithoutBothButtonsTheControlHasNeither) {
    this->make([](auto& field) {
        field.setHasToggleButton(false);
        field.setHasPasswordGeneratorButton(false);
    });
    EXPECT_FALSE(this->control()->hasToggleButton());
    EXPECT_FALSE(this->control()->hasPasswordGeneratorButton());
    // The arranged views are compared as a whole list, so a button that was merely hidden but
    // still in the stack would show up here.
    EXPECT_EQ(this->control()->arrangedSubviews(), (std::vector<platform::ViewPtr>{this->inner()}));
}

TYPED_TEST(PasswordFieldKinds, LoadAndSaveMoveTheSecretOnlyThroughTheHandlers) {
    this->make([](auto& field) {
        // A property name that no stored value uses. If the field did a binding of its own beside
        // the handlers, a call under this key would appear in the list compared below.
        field.setPropertyNames({"Ignored"});
        bindPassword(field);
    });
    this->container_->setValue("Password", secret);
    ASSERT_TRUE(this->load());
    EXPECT_EQ(this->control()->stringValue(), secret);
    EXPECT_TRUE(this->control()->isShowingBullets());

    this->control()->setStringValue("n3w-s3cret");
    // Removes the read made by the load, so the comparison sees nothing but what the save does.
    this->container_->clearCalls();
    ASSERT_TRUE(this->save());
    EXPECT_EQ(this->container_->calls(),
              (std::vector<testkit::DataContainerCall>{
                  {"setString:forKey:error:", "Password", testkit::DataValue(std::string("n3w-s3cret")), nullptr}}))
        << "nothing under the field's own key";
}

TYPED_TEST(PasswordFieldKinds, AnEmptyPasswordLoadsAndSavesAsTheEmptyText) {
    this->make([](auto& field) { bindPassword(field); });
    // Put in beforehand so that the empty result must come from the load and not from a control
    // that was empty all along.
    this->control()->setStringValue("left over");
    this->container_->setValue("Password", "");
    ASSERT_TRUE(this->load());
    EXPECT_EQ(this->control()->stringValue(), "");
    EXPECT_EQ(this->inner()->length(), 0) << "the strength display follows the loaded text";
    ASSERT_TRUE(this->save());
    // An empty password is written as a value of its own, an empty string, and is not left out or
    // turned into no value.
    EXPECT_EQ(this->container_->value("Password"), testkit::DataValue(std::string()));
}

TYPED_TEST(PasswordFieldKinds, AMissingPasswordFailsTheLoadWithTheHostsErrorAndLeavesTheControl) {
    this->make([](auto& field) { bindPassword(field); });
    this->control()->setStringValue(secret);
    platform::ErrorPtr error;
    // Nothing was stored under the key, so the read fails inside the load handler. The handler
    // raises before it writes to the control, which is why the earlier text is still there
    // afterwards.
    EXPECT_FALSE(this->load(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(platform::isError(error, VXDataContainerErrors::valueNilError)) << error->localizedDescription();
    EXPECT_EQ(this->control()->stringValue(), secret);
}

TYPED_TEST(PasswordFieldKinds, AFailingSaveHandlerReachesTheCallerUnchanged) {
    auto refused = platform::Error::make("Plugin", 7, "The vault is locked.");
    // This handler never touches the container, so the empty call list at the end shows that the
    // implementation does not write anything beside it.
    this->make([&](auto& field) { field.onSave([&](const auto&, const auto&) { platform::raise(refused); }); });
    this->control()->setStringValue(secret);
    platform::ErrorPtr error;
    EXPECT_FALSE(this->save(&error));
    // Compares the error objects and not their texts: the handler's error must come through
    // without being wrapped in another.
    EXPECT_EQ(error, refused);
    EXPECT_TRUE(this->container_->calls().empty());
}

// Everything an error says, its underlying errors included.
std::string errorTexts(const platform::ErrorPtr& error) {
    std::string texts;
    // Starts with the error itself and follows the chain of underlying ones. An empty error skips
    // the loop and gives an empty text, so callers need no check of their own.
    for (auto current = error; current; current = current->underlyingError()) {
        texts += current->localizedDescription();
        texts += '\n';
        // User info can hold values of different types. The pointer form of any_cast yields null
        // for those that are not strings, and they are passed over without an exception.
        for (const auto& [key, value] : current->userInfo())
            if (auto text = std::any_cast<std::string>(&value)) {
                texts += *text;
                texts += '\n';
            }
    }
    return texts;
}

// One way for the container to refuse: saving picks a write or a read, and the name labels the
// trace of a failing case.
struct FailureCase {
    std::string name;
    bool saving;
    platform::ErrorPtr hostError;  // none: the container refuses without saying why
};

// The secret is in the control and goes through the handlers; neither the
// error that reaches the caller nor the system log may carry it.
TYPED_TEST(PasswordFieldKinds, FailuresNeverPutThePasswordIntoTheErrorOrTheLog) {
    const std::vector<FailureCase> cases = {
        {"refusedWriteWithoutAnError", true, nullptr},
        {"refusedWrite", true, platform::Error::make("Host", 5, "The store is read-only.")},
        {"refusedRead", false, platform::Error::make("Host", 6, "No access.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and ahead of the field, so everything logged while the field
        // is made, used and toggled falls within it.
        testkit::SystemLogCapture log;
        this->container_ = std::make_shared<testkit::RecordingDataContainer>();
        this->make([](auto& field) { bindPassword(field); });
        this->control()->setStringValue(secret);
        platform::ErrorPtr error;
        if (c.saving) {
            this->container_->failWrites("Password", c.hostError);
            EXPECT_FALSE(this->save(&error));
        } else {
            // For a read the secret also lies in the container, so it could reach an error or the
            // log from the host's side as well as from the control.
            this->container_->setValue("Password", secret);
            this->container_->failReads("Password", c.hostError);
            EXPECT_FALSE(this->load(&error));
        }
        // The first case has no error object to compare with, so there just the text search below
        // applies.
        if (c.hostError) {
            EXPECT_EQ(error, c.hostError) << "the host's own error, nothing added";
        }
        EXPECT_EQ(errorTexts(error).find(secret), std::string::npos) << errorTexts(error);
        // Toggling and revealing the text run the remaining paths that handle the control, before
        // the log is searched, so those are covered too.
        this->impl_->didToggleFieldReadOnly(this->impl_, true, nullptr);
        this->control()->setIsShowingBullets(false);
        EXPECT_FALSE(log.mentions(secret));
        EXPECT_EQ(this->control()->stringValue(), secret) << "the control keeps what was typed";
    }
}

TYPED_TEST(PasswordFieldKinds, WithoutHandlersNothingIsReadWrittenOrShown) {
    bool ranAStep = false;
    this->make([&](auto& field) {
        field.setPropertyNames({"Password"});
        // Each step notes that it ran; the two should-steps also return true, since an assignment
        // yields the assigned value, so they would not themselves stop a load or save.
        field.onShouldLoad([&](const auto&, const auto&) { return ranAStep = true; });
        field.onDidLoad([&](const auto&, const auto&) { ranAStep = true; });
        field.onShouldSave([&](const auto&, const auto&) { return ranAStep = true; });
        field.onDidSave([&](const auto&, const auto&) { ranAStep = true; });
    });
    // The stored value sits under the field's own property name. A binding would read it and
    // replace "typed", so both the unchanged control and the empty call list show that there is
    // none.
    this->container_->setValue("Password", secret);
    this->control()->setStringValue("typed");
    EXPECT_TRUE(this->load());
    EXPECT_TRUE(this->save());
    EXPECT_TRUE(this->container_->calls().empty());
    EXPECT_EQ(this->control()->stringValue(), "typed");
    EXPECT_FALSE(ranAStep) << "the should- and did-steps belong to a binding password fields do not have";
}

TYPED_TEST(PasswordFieldKinds, BothTogglesSetThePasswordFieldsEnabledStateAndLeaveTheButtons) {
    std::vector<std::string> handled;
    this->make([&](auto& field) {
        field.onDidToggleEnabled([&](const auto&, bool flag) { handled.push_back(flag ? "enabled" : "disabled"); });
        field.onDidToggleReadOnly([&](const auto&, bool flag) { handled.push_back(flag ? "read-only" : "writable"); });
    });
    // Fetched before any toggle, so the same button is looked at after the password field has been
    // disabled.
    auto generator = this->control()->passwordGeneratorButton();
    ASSERT_TRUE(this->impl_->didToggleFieldReadOnly(this->impl_, true, nullptr));
    EXPECT_FALSE(this->inner()->isEnabled());
    EXPECT_TRUE(generator->isEnabled()) << "the buttons are the control's own business";
    // Both toggles write the same enabled state and the last one wins: read-only on disables the
    // field, enabled on makes it usable again although read-only was never taken back, and enabled
    // off disables it once more.
    ASSERT_TRUE(this->impl_->didToggleFieldEnabled(this->impl_, true, nullptr));
    EXPECT_TRUE(this->inner()->isEnabled()) << "the later toggle decides";
    ASSERT_TRUE(this->impl_->didToggleFieldEnabled(this->impl_, false, nullptr));
    EXPECT_FALSE(this->inner()->isEnabled());
    EXPECT_EQ(handled, (std::vector<std::string>{"read-only", "enabled", "disabled"}));
}

TYPED_TEST(PasswordFieldKinds, AFailingToggleHandlerFailsTheToggleAfterTheChange) {
    auto refused = platform::Error::make("Plugin", 3, "Not now.");
    this->make([&](auto& field) { field.onDidToggleEnabled([&](const auto&, bool) { platform::raise(refused); }); });
    platform::ErrorPtr error;
    // The control is changed first and the handler called afterwards. A false result therefore
    // reports the handler's error and does not mean that the state was left as it was.
    EXPECT_FALSE(this->impl_->didToggleFieldEnabled(this->impl_, false, &error));
    EXPECT_EQ(error, refused);
    EXPECT_FALSE(this->inner()->isEnabled());
}

TYPED_TEST(PasswordFieldKinds, AnotherControlIsLeftAloneAndItsTogglesCallNoHandler) {
    auto plain = std::make_shared<platform::TextField>();
    bool handled = false;
    this->make([&](auto& field) {
        // Replaces the control that came with the field, which works because configure runs after
        // it was set. The password set-up then finds a plain text field and leaves its placeholder
        // empty.
        field.setView(plain);
        field.setPlaceholderText("Required");
        field.setLabelText("Password:");
        field.onDidToggleEnabled([&](const auto&, bool) { handled = true; });
        field.onDidToggleReadOnly([&](const auto&, bool) { handled = true; });
    });
    EXPECT_EQ(plain->placeholderString(), "");
    EXPECT_EQ(this->impl_->labelText(), "Password:") << "the label is written whatever the control";
    // Both toggles succeed without effect: the text field stays enabled and neither handler runs,
    // so a caller cannot tell from the result that the control was ignored.
    EXPECT_TRUE(this->impl_->didToggleFieldReadOnly(this->impl_, true, nullptr));
    EXPECT_TRUE(this->impl_->didToggleFieldEnabled(this->impl_, false, nullptr));
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_FALSE(handled);
}

TEST(VXPropertyPagePasswordFields, EachFactoryMakesItsOwnKindAndTheGridOneItsControlAndLabel) {
    // A null configure is accepted. What comes back has neither view nor label, which is why
    // makeField adds both for the tests above.
    auto plain = VXPropertyPageField::password(nullptr);
    EXPECT_EQ(plain->className(), "VXPropertyPagePasswordTextField");
    EXPECT_EQ(plain->view(), nullptr);
    EXPECT_EQ(plain->labelView(), nullptr);
    EXPECT_EQ(plain->makeImplementation()->className(), "VXPropertyPagePasswordTextFieldImpl");

    platform::ViewPtr seen;
    // Noting the view inside the callback shows that the control is in place before configure
    // runs, so a caller can adjust it there.
    auto grid = VXPropertyPageField::passwordWithView([&](auto& field) { seen = field.view(); });
    EXPECT_EQ(grid->className(), "VXPropertyPageGridPasswordTextField");
    auto control = std::dynamic_pointer_cast<VXFancierPasswordField>(grid->view());
    ASSERT_TRUE(control);
    EXPECT_EQ(seen, control) << "the configuration sees the control";
    // No implementation has been made yet. Until then the control lacks its buttons, even though
    // the field's own settings have them on by default.
    EXPECT_FALSE(control->hasToggleButton()) << "buttons come with the implementation";
    auto label = std::dynamic_pointer_cast<platform::TextField>(grid->labelView());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->stringValue(), "");
    EXPECT_EQ(label->alignment(), platform::TextAlignment::right);
    EXPECT_TRUE(label->usesSingleLineMode());
    EXPECT_TRUE(label->allowsExpansionToolTips());
    EXPECT_FALSE(label->isEditable());
    EXPECT_EQ(grid->makeImplementation()->className(), "VXPropertyPageGridPasswordTextFieldImpl");
}

class PasswordFieldPage : public testkit::ApplicationTest {};

TEST_F(PasswordFieldPage, ShowsAWritableAndAReadOnlyPasswordRow) {
    auto window = platform::create<platform::Window>(platform::Rect{0, 0, 420, 90});
    auto content = window->contentView();
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("Password", secret);
    // Holds each implementation together with its field, so both rows stay usable after the loop
    // that makes them.
    std::vector<std::pair<VXPropertyPageFieldImplPtr, std::shared_ptr<VXPropertyPageGridPasswordTextField>>> rows;
    for (const char* text : {"Password:", "Passphrase:"}) {
        auto field = VXPropertyPageField::passwordWithView([&](VXPropertyPageGridPasswordTextField& f) {
            f.setLabelText(text);
            f.setPlaceholderText("Required");
            bindPassword(f);
        });
        // Counts the rows made so far, before this one is added: the first lies at 56 - 0 = 56 and
        // the second at 56 - 34 = 22. The label is 18 high beside a control of 22, so the offset
        // of 2 below centres it.
        const double y = 56 - 34 * double(rows.size());
        field->labelView()->setFrame({10, y + 2, 90, 18});
        content->addSubview(field->labelView());
        field->view()->setFrame({110, y, 290, 22});
        content->addSubview(field->view());
        rows.emplace_back(field->makeImplementation(), field);
    }
    auto& [writable, writableField] = rows[0];
    // Just the first row is loaded. The second is set to read-only without a load, so its control
    // stays empty in the picture.
    ASSERT_TRUE(writable->loadField(writable, container, nullptr));
    auto& [readOnly, readOnlyField] = rows[1];
    ASSERT_TRUE(readOnly->didToggleFieldReadOnly(readOnly, true, nullptr));
    EXPECT_EQ(std::static_pointer_cast<VXFancierPasswordField>(writableField->view())->stringValue(), secret);
    EXPECT_TRUE(testkit::writeSnapshot(*window, "property-page-password-fields"));
}

}  // namespace
