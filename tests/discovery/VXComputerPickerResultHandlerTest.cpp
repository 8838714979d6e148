/*
 * Checks how the text answered by the computer picker is written into a form's three fields and
 * passed on through two hooks. A single entry fills the parts it carries. Several entries are
 * joined into the computer name if either bulk flag is set; otherwise they raise a warning and
 * leave the form alone. The warning takes its texts from a localizer published through mock
 * services and appears on the given parent, on the frontmost window or, with no window visible, as
 * a modal alert. Tests compare the whole form as one line, so an unwanted change to another field
 * shows too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/discovery/VXComputerPickerResultHandler.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include "discovery/PickerTestLocalizer.h"
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>

namespace {

using ::testing::Return;
using Events = std::vector<std::string>;

// A form with the three text fields and both hooks, recording what the hooks
// saw when they ran.
class ResultHandler : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        auto& services = testkit::publishedMockServices();
        // A default answer and not an expectation, so tests that never raise the warning do not
        // fail for leaving the localizer unused.
        ON_CALL(*services.localization, localizer()).WillByDefault(Return(localizer));
        // Every field starts with a text of its own, which tells a field left alone from one that
        // was emptied.
        displayName->setStringValue("old name");
        port->setStringValue("1");
        computerName->setStringValue("old host");
        handler->setTextFieldDisplayName(displayName);
        handler->setTextFieldPort(port);
        handler->setTextFieldComputerName(computerName);
        handler->setSetProtocolHandler(
            [this](const std::string& protocol) { events.push_back("protocol:" + protocol); });
        // The hook gets no argument and reads the field, so the recorded event also proves that
        // the field was filled before the hook ran.
        handler->setDidSetComputerNameHandler(
            [this] { events.push_back("computer name set:" + computerName->stringValue()); });
    }
    void TearDown() override {
        ::testing::Mock::VerifyAndClearExpectations(testkit::publishedMockServices().localization.get());
        // Lets work still queued on the main loop run while the application exists, before the
        // base class takes it down.
        platform::RunLoop::main().runUntilIdle();
        testkit::ApplicationTest::TearDown();
    }

    // The fields' texts as one line, to compare whole forms.
    std::string form() const {
        return displayName->stringValue() + " | " + port->stringValue() + " | " + computerName->stringValue();
    }

    std::shared_ptr<PickerTestLocalizer> localizer = std::make_shared<PickerTestLocalizer>();
    std::shared_ptr<platform::TextField> displayName = std::make_shared<platform::TextField>();
    std::shared_ptr<platform::TextField> port = std::make_shared<platform::TextField>();
    std::shared_ptr<platform::TextField> computerName = std::make_shared<platform::TextField>();
    std::shared_ptr<VXComputerPickerResultHandler> handler = std::make_shared<VXComputerPickerResultHandler>();
    Events events;
};

struct SingleEntryCase {
    const char* label;
    const char* text;
    const char* form;
    Events events;
    friend void PrintTo(const SingleEntryCase& c, std::ostream* out) { *out << c.label; }
};

class ResultHandlerSingleEntry : public ResultHandler, public ::testing::WithParamInterface<SingleEntryCase> {};

TEST_P(ResultHandlerSingleEntry, FillsOnlyWhatTheEntryCarries) {
    // No parent is needed, because a single entry never leads to the warning.
    handler->handle(GetParam().text, nullptr);
    EXPECT_EQ(form(), GetParam().form);
    EXPECT_EQ(events, GetParam().events);
}

// A name or protocol of spaces counts as absent, so the old display name stays and no protocol
// hook runs. The port is not checked for range: -5 is written as it stands. Without a computer
// name, as in "<Port>22</Port>", the computer name hook stays silent. Blank lines are not entries,
// so "\n  \r\nhost2\n" counts as one and not as bulk input. Where both hooks run, the protocol
// comes first.
INSTANTIATE_TEST_SUITE_P(
    Entries, ResultHandlerSingleEntry,
    ::testing::Values(SingleEntryCase{"EveryPart", "host1<Name>Web</Name><Port>8443</Port><Protocol>HTTP</Protocol>",
                                      "Web | 8443 | host1", Events{"protocol:HTTP", "computer name set:host1"}},
                      SingleEntryCase{"NameOfSpacesOnly", "host1<Name>   </Name>", "old name | 1 | host1",
                                      Events{"computer name set:host1"}},
                      SingleEntryCase{"OnlyAPort", "<Port>22</Port>", "old name | 22 | old host", Events{}},
                      SingleEntryCase{"BlankProtocolAndNegativePort", "h<Port>-5</Port><Protocol> </Protocol>",
                                      "old name | -5 | h", Events{"computer name set:h"}},
                      SingleEntryCase{"BlankLinesAroundOneEntry", "\n  \r\nhost2\n", "old name | 1 | host2",
                                      Events{"computer name set:host2"}},
                      SingleEntryCase{"NoEntryAtAll", " \n\t\n", "old name | 1 | old host", Events{}}),
    testkit::NamedBy<&SingleEntryCase::label>());

TEST_F(ResultHandler, WithoutAComputerNameFieldItsHookIsNotCalledEither) {
    handler->setTextFieldComputerName(nullptr);
    handler->setTextFieldDisplayName(nullptr);
    handler->handle("host1<Name>Web</Name><Protocol>SSH</Protocol>", nullptr);
    // The fixture still holds the two detached fields, so this shows that the handler no longer
    // writes to them.
    EXPECT_EQ(form(), "old name | 1 | old host");
    // The protocol hook depends on no field and runs all the same.
    EXPECT_EQ(events, Events{"protocol:SSH"});
}

// Two entries whose normal form differs from what was typed.
constexpr const char* twoEntries = "a<Protocol>SSH</Protocol><Port>22</Port>\nb<Name></Name>rest";

TEST_F(ResultHandler, SeveralEntriesOnAnExistingConnectionWarnAndChangeNothing) {
    auto parent = platform::create<platform::Window>();
    parent->setUp();
    parent->orderFront();
    // Neither bulk flag is set, since both start as false, and this is what makes two entries a
    // reason to warn.
    handler->handle(twoEntries, parent);

    EXPECT_EQ(form(), "old name | 1 | old host");
    EXPECT_EQ(events, Events{});
    // The handler has already returned while the sheet is open: on a window the warning does not
    // block the caller.
    auto sheet = parent->attachedSheet();
    ASSERT_TRUE(sheet);
    auto alert = platform::alertOfWindow(*sheet);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageText(), "Warnung");
    EXPECT_EQ(alert->informativeText(), "Mehrfaches Hinzufügen geht nur beim Anlegen neuer Verbindungen.");
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_EQ(alert->buttons()[0]->title(), "OK!");

    // The sheet still answers its button after the handler returned.
    alert->buttons()[0]->performClick();
    EXPECT_FALSE(parent->attachedSheet());
    // Gives up the test's reference first, so that the work left on the loop runs without the test
    // keeping the alert alive.
    alert.reset();
    platform::RunLoop::main().runUntilIdle();
}

TEST_F(ResultHandler, WithoutAParentTheWarningGoesOnTheFrontmostWindow) {
    auto front = platform::create<platform::Window>();
    front->setUp();
    front->orderFront();
    handler->handle(twoEntries, nullptr);
    ASSERT_TRUE(front->attachedSheet());
    EXPECT_EQ(platform::alertOfWindow(*front->attachedSheet())->messageText(), "Warnung");
    // Closes the sheet, so that none is left open when TearDown drains the loop.
    front->endSheet(front->attachedSheet());
}

TEST_F(ResultHandler, WithoutAnyVisibleWindowTheWarningRunsModal) {
    std::string shown;
    // The answer has to be scripted beforehand, because a modal alert keeps handle() from
    // returning until it is dismissed.
    platform::Application::shared()->user().will(
        {"read the alert and press OK", platform::ModalWindowAnswer{0, [&shown](platform::Window& window) {
                                                                        auto alert = platform::alertOfWindow(window);
                                                                        shown = alert->messageText() + " / " +
                                                                                alert->informativeText();
                                                                        alert->buttons().at(0)->performClick();
                                                                    }}});
    handler->handle(twoEntries, nullptr);
    EXPECT_EQ(shown, "Warnung / Mehrfaches Hinzufügen geht nur beim Anlegen neuer Verbindungen.");
    // Nothing left over means that the scripted answer was used, so the alert really ran modally.
    EXPECT_EQ(platform::Application::shared()->user().pendingActionCount(), 0u);
    EXPECT_EQ(form(), "old name | 1 | old host");
}

struct BulkFlagCase {
    const char* label;
    bool isNewObject;
    bool supportsMultipleDestinationHosts;
    friend void PrintTo(const BulkFlagCase& c, std::ostream* out) { *out << c.label; }
};

class ResultHandlerBulkAdd : public ResultHandler, public ::testing::WithParamInterface<BulkFlagCase> {};

TEST_P(ResultHandlerBulkAdd, JoinsTheEntriesInNormalFormIntoTheComputerName) {
    handler->setIsNewObject(GetParam().isNewObject);
    handler->setSupportsMultipleDestinationHosts(GetParam().supportsMultipleDestinationHosts);
    handler->handle(twoEntries, nullptr);
    // The first entry was typed with its protocol before its port and comes out the other way
    // round; "b<Name></Name>rest" shrinks to "b"; a semicolon joins the two. Display name and port
    // keep their old texts, and the protocol hook is not called, since the protocol stays inside
    // the joined text.
    EXPECT_EQ(form(), "old name | 1 | a<Port>22</Port><Protocol>SSH</Protocol>;b");
    EXPECT_EQ(events, Events{"computer name set:a<Port>22</Port><Protocol>SSH</Protocol>;b"});
}

// Either flag is enough. The case with both false is left out because it ends in the warning
// tested above.
INSTANTIATE_TEST_SUITE_P(Flags, ResultHandlerBulkAdd,
                         ::testing::Values(BulkFlagCase{"NewObject", true, false},
                                           BulkFlagCase{"MultipleDestinationHosts", false, true},
                                           BulkFlagCase{"Both", true, true}),
                         testkit::NamedBy<&BulkFlagCase::label>());

// A plain test, because the fixture would publish the mock services. gtest runs suites whose names
// end in DeathTest first, which puts this one ahead of the tests that publish them.
TEST(ResultHandlerDeathTest, TheWarningNeedsThePublishedRegistry) {
    EXPECT_DEATH(VXComputerPickerResultHandler().handle("a\nb", nullptr),
                 "VXSDKServices.shared was accessed before it was configured");
}

TEST(ResultHandlerDefaults, StartEmptyAndTouchNothing) {
    VXComputerPickerResultHandler handler;
    EXPECT_FALSE(handler.isNewObject());
    EXPECT_FALSE(handler.supportsMultipleDestinationHosts());
    EXPECT_FALSE(handler.textFieldDisplayName() || handler.textFieldPort() || handler.textFieldComputerName());
    EXPECT_FALSE(handler.setProtocolHandler() || handler.didSetComputerNameHandler());
    // The entry carries every part while no field or hook is set, so each missing target has to be
    // skipped. Being a single entry, it needs no warning and therefore no published services.
    handler.handle("host<Name>n</Name><Port>1</Port><Protocol>SSH</Protocol>", nullptr);
}

}  // namespace
