// The order in which each binding kind asks its description's steps and the
// container, recorded call by call.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDateTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextViewField.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using testkit::DataContainerCall;
using testkit::DataValue;

// Each row describes one field kind for all the tests of the suite. It holds a factory and not a
// field, because every test needs a field and control of its own.
struct BoundKind {
    std::string label;
    std::function<VXPropertyPageFieldPtr()> makeField;  // with a control of the class the kind expects
    DataValue stored;                                   // under the first key
    std::string readSelector;
    std::string shown;  // what the control shows of `stored`
    // This and `userEdits` cast without a check, so they must fit the control class that
    // `makeField` creates.
    std::function<std::string(const platform::ViewPtr&)> showing;
    std::function<void(const platform::ViewPtr&)> userEdits;  // to the value below
    std::string writeSelector;
    DataValue written;
};
void PrintTo(const BoundKind& kind, std::ostream* out) { *out << kind.label; }

// Returns a factory, so nothing is built while the table is filled in. The optional `configure`
// runs after the control is set and before an implementation exists.
template <class Field, class Control>
std::function<VXPropertyPageFieldPtr()> fieldWith(std::function<void(Field&)> configure = nullptr) {
    return [configure] {
        auto field = platform::create<Field>();
        field->setView(std::make_shared<Control>());
        if (configure) configure(*field);
        return VXPropertyPageFieldPtr(field);
    };
}

std::string textOf(const platform::ViewPtr& view) {
    return std::static_pointer_cast<platform::TextField>(view)->stringValue();
}
// The text is captured by value, because the returned function lives on in the table after this
// call ends.
std::function<void(const platform::ViewPtr&)> typing(std::string text) {
    return [text](const platform::ViewPtr& view) {
        std::static_pointer_cast<platform::TextField>(view)->setStringValue(text);
    };
}
std::string stateOf(const platform::ViewPtr& view) {
    return std::to_string(std::static_pointer_cast<platform::Button>(view)->state());
}
// The check box rows store a value that shows as on, so switching off is a real change.
void switchOff(const platform::ViewPtr& view) {
    std::static_pointer_cast<platform::Button>(view)->setState(platform::controlStateOff);
}

// Text is saved as typed, with the spaces in "  spaced  " kept, while the integer field reads "
// 2147483647 " as the largest 32-bit number. The two check box rows use one field class; the
// tri-state flag decides whether it reads and writes a Boolean or an integer.
const std::vector<BoundKind> boundKinds = {
    {"string text field", fieldWith<VXPropertyPageStringTextField, platform::TextField>(), std::string("hello"),
     "stringForKey:error:", "hello", textOf, typing("  spaced  "),
     "setString:forKey:error:", std::string("  spaced  ")},
    {"date text field", fieldWith<VXPropertyPageDateTextField, platform::TextField>(), std::string("01.02.2026"),
     "stringForKey:error:", "01.02.2026", textOf, typing(""), "setString:forKey:error:", std::string("")},
    {"integer text field", fieldWith<VXPropertyPageInt32TextField, platform::TextField>(), std::int32_t(-42),
     "int32NumberForKey:error:", "-42", textOf, typing(" 2147483647 "),
     "setInt32:forKey:error:", std::int32_t(2147483647)},
    {"text view", fieldWith<VXPropertyPageStringTextViewField, platform::TextView>(), std::string("one\ntwo"),
     "stringForKey:error:", "one\ntwo",
     [](const platform::ViewPtr& view) { return std::static_pointer_cast<platform::TextView>(view)->string(); },
     [](const platform::ViewPtr& view) { std::static_pointer_cast<platform::TextView>(view)->setString("three"); },
     "setString:forKey:error:", std::string("three")},
    {"Boolean check box", fieldWith<VXPropertyPageCheckBoxField, platform::Button>(), true,
     "boolNumberForKey:error:", "1", stateOf, switchOff, "setBool:forKey:error:", false},
    {"integer check box",
     fieldWith<VXPropertyPageCheckBoxField, platform::Button>([](auto& f) { f.setIsTriStateIntValue(true); }),
     std::int32_t(1), "int32NumberForKey:error:", "1", stateOf, switchOff, "setInt32:forKey:error:", std::int32_t(0)},
};

class FieldBinding : public testing::TestWithParam<BoundKind> {
protected:
    // Both keys hold the same value, so only the key in the recorded call tells which one was
    // read. Filling the container does not count as a call: the tests still find none before the
    // first load.
    void SetUp() override {
        description = GetParam().makeField();
        description->setPropertyNames({"First", "Second"});
        container->setValue("First", GetParam().stored);
        container->setValue("Second", GetParam().stored);
    }

    // Made after the handlers are set, as the hosting controller does.
    VXPropertyPageFieldImplPtr implementation() {
        auto made = std::dynamic_pointer_cast<VXImplementablePropertyPageField>(description)->makeImplementation();
        control = description->view();
        // Making the implementation may already change the control, so the starting text is taken
        // after that and before any load.
        primed = GetParam().showing(control);
        return made;
    }

    // Each step the description runs, with how many container calls came
    // before it and what the control showed then.
    std::function<void(const VXPropertyPageFieldPtr&, const VXDataContainerPtr&)> logs(std::string step) {
        // The call count and the control's text are looked up when the step runs, not when the
        // handler is made. This is what lets a log line prove the order.
        return [this, step](const VXPropertyPageFieldPtr& field, const VXDataContainerPtr&) {
            // Handlers receive the running implementation, not the description they were set on.
            EXPECT_EQ(field, implementationSeen.lock());
            log.push_back(step + " after " + std::to_string(container->calls().size()) + " calls, showing " +
                          GetParam().showing(control));
        };
    }
    void logAllSteps() {
        // The "should" steps need a Boolean result, so they wrap the logging. The answer is read
        // at each call, which lets a test change it after the handlers are set.
        description->onShouldLoad([this](const auto& f, const auto& c) {
            logs("should-load")(f, c);
            return shouldAnswer;
        });
        description->onDidLoad(logs("did-load"));
        description->onShouldSave([this](const auto& f, const auto& c) {
            logs("should-save")(f, c);
            return shouldAnswer;
        });
        description->onDidSave(logs("did-save"));
    }
    bool load(VXPropertyPageFieldImplPtr& impl) {
        // This must be set before the step starts, because the handlers compare the field they get
        // with it.
        implementationSeen = impl;
        return impl->loadField(impl, container, &error);
    }
    bool save(VXPropertyPageFieldImplPtr& impl) {
        implementationSeen = impl;
        return impl->saveField(impl, container, &error);
    }
    std::string showing() const { return GetParam().showing(control); }

    VXPropertyPageFieldPtr description;
    platform::ViewPtr control;
    std::string primed;
    std::shared_ptr<testkit::RecordingDataContainer> container = std::make_shared<testkit::RecordingDataContainer>();
    // Being weak, this does not keep an implementation alive after its test lets go of it.
    std::weak_ptr<VXPropertyPageField> implementationSeen;
    std::vector<std::string> log;
    bool shouldAnswer = true;
    platform::ErrorPtr error;
};

TEST_P(FieldBinding, LoadAsksShouldLoadReadsTheFirstKeyShowsTheValueThenDidLoad) {
    logAllSteps();
    auto impl = implementation();
    ASSERT_TRUE(load(impl));
    // "After 1 calls" together with the stored value shows that did-load runs once the read is
    // done and the control already updated.
    EXPECT_EQ(log, (std::vector<std::string>{"should-load after 0 calls, showing " + primed,
                                             "did-load after 1 calls, showing " + GetParam().shown}));
    // One call in the list also means that "Second" is not consulted, although it has a value.
    EXPECT_EQ(container->calls(), (std::vector<DataContainerCall>{{GetParam().readSelector, "First", {}, {}}}));
}

TEST_P(FieldBinding, ALoadHandlerTakesThePlaceOfTheBinding) {
    logAllSteps();
    description->onLoad(logs("load"));
    auto impl = implementation();
    ASSERT_TRUE(load(impl));
    // All three counts stay at 0 and the text stays as it was: with a load handler the container
    // is not read, yet the steps around it still run.
    EXPECT_EQ(log, (std::vector<std::string>{"should-load after 0 calls, showing " + primed,
                                             "load after 0 calls, showing " + primed,
                                             "did-load after 0 calls, showing " + primed}));
    EXPECT_TRUE(container->calls().empty());
}

TEST_P(FieldBinding, AFailingLoadHandlerEndsTheStepBeforeDidLoad) {
    logAllSteps();
    auto failure = platform::Error::make("Handler", 3, "no");
    // A handler reports failure by raising. The load turns that into a false result and hands out
    // the very same error object.
    description->onLoad([failure](const auto&, const auto&) { platform::raise(failure); });
    auto impl = implementation();
    EXPECT_FALSE(load(impl));
    EXPECT_EQ(error, failure);
    EXPECT_EQ(log.size(), 1u);  // should-load only
}

TEST_P(FieldBinding, ShouldLoadAnsweringNoStopsEverything) {
    logAllSteps();
    description->onLoad(logs("load"));
    shouldAnswer = false;
    auto impl = implementation();
    // Answering no is not a failure: the load returns true and simply does nothing more.
    ASSERT_TRUE(load(impl));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(container->calls().empty());
    EXPECT_EQ(showing(), primed);
}

TEST_P(FieldBinding, WithoutKeysOrWithAnotherControlNothingIsReadOrWrittenAndNoDidStepRuns) {
    for (bool emptyKeys : {true, false}) {
        SCOPED_TRACE(emptyKeys ? "empty keys" : "another control class");
        // The second round needs a new description, since the first one lost its keys. The log and
        // the container carry over, so they are emptied by hand.
        SetUp();
        log.clear();
        container->clearCalls();
        logAllSteps();
        auto impl = implementation();
        // The change is made after the implementation exists, so keys and view must be looked up
        // when a step runs, not copied beforehand.
        if (emptyKeys)
            description->setPropertyNames({});
        else
            description->setView(std::make_shared<platform::View>());
        ASSERT_TRUE(load(impl));
        ASSERT_TRUE(save(impl));
        EXPECT_EQ(log.size(), 2u);  // the two should-steps
        EXPECT_TRUE(container->calls().empty());
        // `control` still refers to the first control, even in the round that gave the description
        // another view.
        EXPECT_EQ(showing(), primed);
    }
}

TEST_P(FieldBinding, AFailedReadLeavesTheControlAsItWasAndReportsNoSuccess) {
    logAllSteps();
    auto refusal = platform::Error::make("Host", 9, "cannot read");
    container->failReads("First", refusal);
    auto impl = implementation();
    EXPECT_FALSE(load(impl));
    EXPECT_EQ(error, refusal);
    // The read fails before the control is touched, and the log shows that did-load was skipped.
    EXPECT_EQ(showing(), primed);
    EXPECT_EQ(log.size(), 1u);
    // The host's failure without an error object still fails the step.
    container->failReads("First", nullptr);
    // The earlier refusal is cleared, so the error found below must come from this second load.
    error = nullptr;
    EXPECT_FALSE(load(impl));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "OrvexSDKKit.GenericError");
}

TEST_P(FieldBinding, SaveAsksShouldSaveWritesTheControlsValueUnderTheFirstKeyThenDidSave) {
    logAllSteps();
    auto impl = implementation();
    // The edit comes after the implementation is made, because making it can itself set up the
    // control.
    GetParam().userEdits(control);
    const std::string edited = showing();
    ASSERT_TRUE(save(impl));
    EXPECT_EQ(log, (std::vector<std::string>{"should-save after 0 calls, showing " + edited,
                                             "did-save after 1 calls, showing " + edited}));
    // The value is compared together with its type, so an integer field that wrote its text would
    // fail here.
    EXPECT_EQ(container->calls(),
              (std::vector<DataContainerCall>{{GetParam().writeSelector, "First", GetParam().written, {}}}));
}

TEST_P(FieldBinding, ASaveHandlerTakesThePlaceOfTheWriteAndShouldSaveNoStopsIt) {
    logAllSteps();
    description->onSave(logs("save"));
    auto impl = implementation();
    ASSERT_TRUE(save(impl));
    EXPECT_EQ(log.size(), 3u);
    // The entries are should-save, save and did-save. Four letters are enough, as "should-save"
    // begins differently.
    EXPECT_EQ(log[1].substr(0, 4), "save");
    shouldAnswer = false;
    log.clear();
    ASSERT_TRUE(save(impl));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(container->calls().empty());
}

TEST_P(FieldBinding, ARefusedWriteFailsBeforeDidSave) {
    logAllSteps();
    auto refusal = platform::Error::make("Host", 4, "read-only object");
    container->failWrites("First", refusal);
    auto impl = implementation();
    GetParam().userEdits(control);
    EXPECT_FALSE(save(impl));
    EXPECT_EQ(error, refusal);
    // Only should-save was logged; did-save must not run for a value the container refused.
    EXPECT_EQ(log.size(), 1u);
}

TEST_P(FieldBinding, TogglesRunTheDescriptionsHandlerWithTheFlagAsReceivedOnlyForItsControl) {
    std::vector<std::string> toggles;
    description->onDidToggleEnabled(
        [&](const auto&, bool flag) { toggles.push_back("enabled " + std::to_string(flag)); });
    description->onDidToggleReadOnly(
        [&](const auto&, bool flag) { toggles.push_back("read-only " + std::to_string(flag)); });
    auto impl = implementation();
    EXPECT_TRUE(impl->didToggleFieldEnabled(impl, false, nullptr));
    EXPECT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    // The flags arrive as they were passed, with no inversion for read-only.
    EXPECT_EQ(toggles, (std::vector<std::string>{"enabled 0", "read-only 1"}));
    // With a view of another class the toggles still answer true, but the handlers are no longer
    // called, so the count stays at 2.
    description->setView(std::make_shared<platform::View>());
    EXPECT_TRUE(impl->didToggleFieldEnabled(impl, true, nullptr));
    EXPECT_TRUE(impl->didToggleFieldReadOnly(impl, false, nullptr));
    EXPECT_EQ(toggles.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldBinding, testing::ValuesIn(boundKinds), testkit::NamedBy<&BoundKind::label>());

}  // namespace
