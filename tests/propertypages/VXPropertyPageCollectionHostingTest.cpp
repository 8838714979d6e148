// A plug-in's collection hosted end to end: pages in the outline, fields
// loaded from a container, edited through their controls, validated and
// saved, errors in the alert.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/platform/graphics/RecordingGraphicsContext.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/accessors/ConnectionProperties.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionBase.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionHostingViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDummyField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageSSHCiphersField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMetaDataField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMarkerFields.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionOwner.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/runtime/services/VXSDKPropertiesService.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using testkit::DataValue;
using testkit::RecordingDataContainer;

// A page whose fields and controls are made when its view loads, as a
// plug-in's page does.
class TestPage : public VXPropertyPageViewController {
public:
    using Build = std::function<void(TestPage&)>;
    // The build function may be empty, as in the tests that pass nullptr; loadView() then leaves
    // the page with a bare view.
    TestPage(std::string name, Build build)
        : VXPropertyPageViewController(std::nullopt, platform::create<VXNilLogger>(), nullptr),
          name_(std::move(name)),
          build_(std::move(build)) {}

    std::string name() const override { return name_; }
    // The view is set before the build function runs, because add() puts its controls into view().
    // The counter lets tests tell when a page was built and that it was not built twice.
    void loadView() override {
        setView(std::make_shared<platform::View>(platform::Rect{{0, 0}, {400, 300}}));
        ++viewLoads;
        if (build_) build_(*this);
    }

    // Makes a field of one kind with a control of another, ties the two together and stores the
    // value under a single key. The control is set before the field joins the page, so the page
    // has no half-made field. Calls decide the order of the fields, which is also the order in
    // which they load and save.
    template <class Field, class Control>
    std::shared_ptr<Field> add(const std::string& key) {
        auto field = platform::create<Field>();
        auto control = std::make_shared<Control>();
        view()->addSubview(control);
        field->setView(control);
        field->setPropertyNames({key});
        addField(field);
        return field;
    }

    int viewLoads = 0;

private:
    std::string name_;
    Build build_;
};

// The cast is unchecked, so the field's control must be a text field. The fixture's field pointers
// are null until their page has been built; select the page, or toggle all fields, before calling
// this.
std::shared_ptr<platform::TextField> textControl(const VXPropertyPageFieldPtr& field) {
    return std::static_pointer_cast<platform::TextField>(field->view());
}

// Domain and code are arbitrary here; the text is what the tests look for in the alert.
platform::ErrorPtr testError(const std::string& text) { return platform::Error::make("PluginErrors", 3, text); }

// The user reads each alert and presses its first button.
platform::UserAction readAlert(std::vector<std::string>& messages) {
    // The answer must be queued with will() before the call that brings up the alert, because the
    // alert is modal and is answered inside that call. The messages are held by reference and have
    // to outlive the queued action.
    return {"read the alert and press OK",
            platform::ModalWindowAnswer{0, [&messages](platform::Window& window) {
                                            auto alert = platform::alertOfWindow(window);
                                            // A modal window that is no alert still leaves an
                                            // entry, so the test fails on the comparison instead
                                            // of on a null pointer.
                                            messages.push_back(alert ? alert->messageText() : "(no alert)");
                                            if (alert && !alert->buttons().empty()) alert->buttons()[0]->performClick();
                                        }}};
}

// Rows in the outline follow from the two categories set up here: 0 Connection, 1 General, 2
// Display, 3 More, 4 Advanced. The tests select pages by these numbers, so adding a page or
// category shifts them.
class HostedCollection : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        // The build functions fill the fixture's field pointers, and they run when the page's view
        // loads. Before that name, port, fullScreen and comment are null, so tests attach handlers
        // only after the page was built.
        general = std::make_shared<TestPage>("General", [this](TestPage& page) {
            name = page.add<VXPropertyPageStringTextField, platform::TextField>("Name");
            port = page.add<VXPropertyPageInt32TextField, platform::TextField>("Port");
            // This field gets neither a control nor a key, so loading, saving and toggling the
            // page also have to get past a field with nothing to do.
            page.addField(platform::create<VXPropertyPageDummyField>());
        });
        display = std::make_shared<TestPage>("Display", [this](TestPage& page) {
            fullScreen = page.add<VXPropertyPageCheckBoxField, platform::Button>("FullScreen");
            // A switch button keeps an on or off state, which is what the check box field reads
            // and writes.
            std::static_pointer_cast<platform::Button>(fullScreen->view())
                ->setButtonType(platform::ButtonType::switch_);
        });
        advanced = std::make_shared<TestPage>("Advanced", [this](TestPage& page) {
            comment = page.add<VXPropertyPageStringTextField, platform::TextField>("Comment");
        });
        // The collection is made for the same data type as the container below, which is what lets
        // canHandle() accept it.
        collection = std::make_shared<VXPropertyPageCollectionBase>(
            "Remote Desktop", nullptr,
            std::vector<VXPropertyPageCollectionCategoryPtr>{
                platform::create<VXPropertyPageCollectionCategory>("Connection",
                                                                   std::vector<VXPropertyPagePtr>{general, display}),
                platform::create<VXPropertyPageCollectionCategory>("More", std::vector<VXPropertyPagePtr>{advanced})},
            VXDataType::orvexDocument::remoteDesktopConnection());
        controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
        window = platform::create<platform::Window>(platform::Rect{{0, 0}, {720, 480}});
        container = std::make_shared<RecordingDataContainer>(VXDataType::orvexDocument::remoteDesktopConnection());
        // The starting values that the tests compare against. Port is stored as a 32-bit integer,
        // so comparisons need std::int32_t as well. Comment belongs to the page that most tests
        // leave unopened.
        container->setValue("Name", "office");
        container->setValue("Port", std::int32_t(3389));
        container->setValue("FullScreen", true);
        container->setValue("Comment", "old");
    }
    void TearDown() override {
        window->orderOut();
        // An answer still queued means that an expected alert did not come up. The queue belongs
        // to the shared application, so it is emptied afterwards to keep the leftover from
        // answering a window in the next test.
        EXPECT_EQ(platform::Application::shared()->user().pendingActionCount(), 0u);
        platform::Application::shared()->user().forgetPendingActions();
        testkit::ApplicationTest::TearDown();
    }

    // Setting the content view controller loads the controller's view, so the outline can be used
    // from here on. The window is not ordered to the front; tests that send keys do that
    // themselves.
    void show() { window->setContentViewController(controller); }
    // A refused selection is reported here, but the assertion leaves just this helper and the
    // calling test runs on.
    void select(std::int64_t row) { ASSERT_TRUE(controller->outlineView()->selectRow(row)); }

    std::shared_ptr<TestPage> general, display, advanced;
    std::shared_ptr<VXPropertyPageStringTextField> name, comment;
    std::shared_ptr<VXPropertyPageInt32TextField> port;
    std::shared_ptr<VXPropertyPageCheckBoxField> fullScreen;
    std::shared_ptr<VXPropertyPageCollectionBase> collection;
    std::shared_ptr<VXPropertyPageCollectionHostingViewController> controller;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<RecordingDataContainer> container;
    std::vector<std::string> alerts;
};

TEST_F(HostedCollection, OutlineListsCategoriesAsGroupsBeforeTheirPages) {
    show();
    auto outline = controller->outlineView();
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->numberOfRows(), 5);
    const std::vector<std::string> titles = {"Connection", "General", "Display", "More", "Advanced"};
    for (std::int64_t row = 0; row < 5; ++row) {
        auto cell = std::dynamic_pointer_cast<platform::TableCellView>(outline->viewAtRow(row));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->textField()->stringValue(), titles[static_cast<std::size_t>(row)]);
        // Rows 0 and 3 are the categories. They are group rows without an image view, while the
        // three pages are ordinary rows with one.
        const bool isCategory = row == 0 || row == 3;
        EXPECT_EQ(outline->isGroupRow(row), isCategory);
        EXPECT_EQ(cell->imageView() != nullptr, !isCategory);
        if (!isCategory) {
            EXPECT_TRUE(cell->imageView()->image()) << "a page shows its icon, by default the application's";
        }
    }
    EXPECT_FALSE(outline->selectRow(0)) << "categories cannot be selected";
    select(2);
    // The outline draws into a recording context instead of the screen. A single filled rectangle
    // means that the selected row is the one highlighted and that the others get no fill.
    testkit::RecordingScope recording;
    outline->draw(outline->bounds(), recording.context());
    auto fills = recording.context().operationsOfKind(platform::RecordingGraphicsContext::Kind::fillRect);
    ASSERT_EQ(fills.size(), 1u) << "the selected page's row is highlighted";
    EXPECT_EQ(fills[0].rect, outline->rectOfRow(2));
    EXPECT_FALSE(outline->acceptsFirstResponder());
    // Selecting row 2 built Display, and General stays unbuilt although it comes before it.
    EXPECT_EQ(general->viewLoads, 0) << "pages are not built before they are needed";
}

TEST_F(HostedCollection, EditsThroughTheControlsAreValidatedAndSaved) {
    show();
    // The container is handed over before any page is selected; each page then takes its values
    // from it when it is selected.
    controller->load(container);
    select(1);
    EXPECT_EQ(textControl(name)->stringValue(), "office");
    EXPECT_EQ(textControl(port)->stringValue(), "3389");
    // The selected page's view is hung into the controller's placeholder view.
    EXPECT_EQ(general->view()->superview(), controller->viewPlaceholderPropertyPage());
    select(2);
    auto box = std::static_pointer_cast<platform::Button>(fullScreen->view());
    EXPECT_EQ(box->state(), platform::controlStateOn);

    // The texts and the state are set directly on the controls, with no editing event. Saving
    // still finds them, because it reads the controls. General is saved too, although Display is
    // the page on show.
    textControl(name)->setStringValue("home");
    textControl(port)->setStringValue("3390");
    box->setState(platform::controlStateOff);
    controller->save(container);

    EXPECT_EQ(container->value("Name"), DataValue(std::string("home")));
    EXPECT_EQ(container->value("Port"), DataValue(std::int32_t(3390)));
    EXPECT_EQ(container->value("FullScreen"), DataValue(false));
    // Name and Comment are the two string fields of the collection. One string write therefore
    // means that Name was written and Comment was not.
    EXPECT_TRUE(container->callsOf("setString:forKey:error:").size() == 1u) << "the page never shown is not saved";
    EXPECT_EQ(advanced->viewLoads, 0);
    EXPECT_TRUE(alerts.empty());
}

// A text field that counts how often its text is read.
class CountingTextField : public platform::TextField {
public:
    // Counts the read and then answers as the base class does. The method is const, which is why
    // the counter is mutable.
    std::string stringValue() const override {
        ++reads;
        return platform::TextField::stringValue();
    }
    mutable int reads = 0;
};

// Validation runs before anything is written, but it is the page's handlers
// that validate: the number is read from the text once, when it is saved.
TEST_F(HostedCollection, ASaveReadsEachNumberFieldsTextOnce) {
    std::shared_ptr<VXPropertyPageInt32TextField> counted;
    // The lambda captures by reference and runs when the page is selected, so counted is null
    // until then.
    auto page = std::make_shared<TestPage>("Counted", [&](TestPage& built) {
        counted = built.add<VXPropertyPageInt32TextField, CountingTextField>("Port");
    });
    auto one = std::make_shared<VXPropertyPageCollectionBase>(
        "Counted", nullptr,
        std::vector<VXPropertyPageCollectionCategoryPtr>{
            platform::create<VXPropertyPageCollectionCategory>("All", std::vector<VXPropertyPagePtr>{page})},
        VXDataType::orvexDocument::remoteDesktopConnection());
    // The fixture's controller is replaced before show(), so the window gets this collection
    // alone. Its one category is row 0 and its page row 1.
    controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(one);
    show();
    controller->load(container);
    select(1);
    auto control = std::static_pointer_cast<CountingTextField>(counted->view());
    control->setStringValue("3390");
    // Loading and setting the text may have read the field already, so the count starts afresh
    // just before the save.
    control->reads = 0;
    controller->save(container);
    EXPECT_EQ(control->reads, 1);
    EXPECT_EQ(container->value("Port"), DataValue(std::int32_t(3390)));
}

TEST_F(HostedCollection, AFieldThatRefusesKeepsItsWholePageFromBeingWritten) {
    show();
    controller->load(container);
    // Both pages are opened, because a page that was not shown is left out of the save and could
    // not prove anything here.
    select(1);
    select(2);
    // The handler looks at the length of the text: "999999" has six characters and raises, while
    // "3389" with four would pass. Raising is how a field refuses.
    port->onValidate([](const VXPropertyPageFieldPtr& field) {
        auto text = std::static_pointer_cast<platform::TextField>(field->view())->stringValue();
        if (text.size() > 5) platform::raise(testError("The port must be a number up to 65535."));
    });
    textControl(name)->setStringValue("home");
    textControl(port)->setStringValue("999999");
    std::static_pointer_cast<platform::Button>(fullScreen->view())->setState(platform::controlStateOff);
    platform::Application::shared()->user().will(readAlert(alerts));
    // General is validated as a whole before its first write, so the refusal of Port also holds
    // back the valid "home". Each page is judged by itself, and Display goes on to be written.
    controller->save(container);

    EXPECT_EQ(alerts, std::vector<std::string>{"The port must be a number up to 65535."});
    EXPECT_EQ(container->value("Name"), DataValue(std::string("office"))) << "the first field is not written either";
    EXPECT_EQ(container->value("Port"), DataValue(std::int32_t(3389)));
    EXPECT_EQ(container->value("FullScreen"), DataValue(false)) << "the next page is still saved";
}

TEST_F(HostedCollection, ALoadErrorStopsThePageAndShowsOnce) {
    container->failReads("Port", testError("The port cannot be read."));
    show();
    controller->load(container);
    // The alert comes up inside select(), not inside load(), because no page is selected yet and
    // the fields read the container when their page is. The answer therefore has to be queued
    // between the two.
    platform::Application::shared()->user().will(readAlert(alerts));
    select(1);
    EXPECT_EQ(alerts, std::vector<std::string>{"The port cannot be read."});
    // Name comes before Port and had been filled when the error stopped the page; it keeps its
    // value.
    EXPECT_EQ(textControl(name)->stringValue(), "office");
    // The page counts as loaded: it is validated and saved.
    container->clearFailures();
    textControl(port)->setStringValue("22");
    controller->save(container);
    EXPECT_EQ(container->value("Port"), DataValue(std::int32_t(22)));
}

TEST_F(HostedCollection, ALoadBeforeTheViewOnlyKeepsTheContainer) {
    // There is no view and no selected page yet, so nothing is built. The container is used once
    // General is selected.
    controller->load(container);
    EXPECT_EQ(general->viewLoads, 0);
    show();
    select(1);
    EXPECT_EQ(textControl(name)->stringValue(), "office");
    // This edit is not saved. Leaving for row 4 and coming back fills the field from the container
    // again, so "edited" gives way to "office".
    textControl(name)->setStringValue("edited");
    select(4);
    select(1);
    EXPECT_EQ(textControl(name)->stringValue(), "office") << "selecting again rereads the container";
    auto other = std::make_shared<RecordingDataContainer>(VXDataType::orvexDocument::remoteDesktopConnection());
    other->setValue("Name", "other");
    other->setValue("Port", std::int32_t(1));
    // General is on show, so a new container reaches its controls at once, without another
    // selection. It holds just the two keys of that page.
    controller->load(other);
    EXPECT_EQ(textControl(name)->stringValue(), "other");
    // The fields were loaded three times, by two selections and the second load(), but the page's
    // view was built once.
    EXPECT_EQ(general->viewLoads, 1);
}

TEST_F(HostedCollection, NewObjectStateReachesEveryFieldBeforeItLoads) {
    show();
    controller->setIsNewObject(false);
    controller->load(container);
    // Starts as true, so that a false at the end can come from nothing but the handler having run
    // and seen the state given to the controller.
    bool seen = true;
    // The first selection builds Display and creates fullScreen, to which the handler can then be
    // attached. Going to row 1 and back makes the page load a second time, now with the handler in
    // place.
    select(2);
    fullScreen->onShouldLoad([&](const VXPropertyPageFieldPtr& field, const VXDataContainerPtr&) {
        seen = field->isNewObject();
        // Answering true lets the field go on loading.
        return true;
    });
    select(1);
    select(2);
    EXPECT_FALSE(seen);
}

TEST_F(HostedCollection, ReadOnlyAndDisabledReachPagesNeverShown) {
    show();
    // No page was selected and no container loaded. The toggle itself builds the pages, since it
    // needs their controls; this is why the field pointers can be used right after it.
    controller->toggleAllFieldsReadOnly(true);
    EXPECT_EQ(advanced->viewLoads, 1);
    EXPECT_FALSE(textControl(comment)->isEditable());
    EXPECT_FALSE(textControl(name)->isEditable());
    // The two states are separate: turning a field read-only takes away editing and leaves it
    // enabled.
    EXPECT_TRUE(textControl(name)->isEnabled());
    controller->toggleAllFieldsEnabled(false);
    EXPECT_FALSE(textControl(name)->isEnabled());
    EXPECT_FALSE(std::static_pointer_cast<platform::Button>(fullScreen->view())->isEnabled());
    EXPECT_FALSE(textControl(comment)->isEnabled());

    // A toggle handler that raises ends the whole operation after one alert.
    port->onDidToggleEnabled([](const VXPropertyPageFieldPtr&, bool) { platform::raise(testError("Locked.")); });
    platform::Application::shared()->user().will(readAlert(alerts));
    controller->toggleAllFieldsEnabled(true);
    EXPECT_EQ(alerts, std::vector<std::string>{"Locked."});
    // The order of the fields explains the result: Name is enabled, Port raises from its handler,
    // and Comment on the last page is not reached, so it stays disabled from the call before.
    EXPECT_TRUE(textControl(name)->isEnabled());
    EXPECT_FALSE(textControl(comment)->isEnabled()) << "fields after the failing one keep their state";
}

// The place of the sort settings is the host's alone; the SSH-cipher and
// metadata kinds run the plug-in's handlers and leave their controls alone
// when the page turns read-only or disabled.
TEST_F(HostedCollection, PlacesOfTheHostAndThePluginRunOnlyWhatTheyAreGiven) {
    std::vector<std::string> steps;
    // Attaches a recording handler for each step of a field's life, labelled with its kind, so the
    // list shows both which steps ran and in what order. The handlers outlive this call, so they
    // copy the kind; the list is held by reference and belongs to the test.
    auto record = [&steps](VXPropertyPageField& field, const std::string& kind) {
        auto step = [&steps, kind](const char* name) {
            return [&steps, kind, name](const VXPropertyPageFieldPtr&, const VXDataContainerPtr&) {
                steps.push_back(kind + " " + name);
            };
        };
        field.onShouldLoad(
            [&steps, kind](const auto&, const auto&) { return steps.push_back(kind + " should-load"), true; });
        field.onLoad(step("load"));
        field.onDidLoad(step("did-load"));
        field.onShouldSave(
            [&steps, kind](const auto&, const auto&) { return steps.push_back(kind + " should-save"), true; });
        field.onSave(step("save"));
        field.onDidSave(step("did-save"));
        field.onValidate([&steps, kind](const auto&) { steps.push_back(kind + " validate"); });
        field.onDidToggleEnabled([&steps, kind](const auto&, bool) { steps.push_back(kind + " enabled"); });
        field.onDidToggleReadOnly([&steps, kind](const auto&, bool) { steps.push_back(kind + " read-only"); });
    };
    // A real control for the SSH field, which makes it possible to check that disabling the page
    // leaves it enabled.
    auto cipherList = std::make_shared<platform::Button>();
    VXPropertyPageFieldPtr metadata;
    auto page = std::make_shared<TestPage>("Secure Shell", [&](TestPage& built) {
        // The factories hand the new field to the lambda, which sets it up before it is added to
        // the page. This one also gets a full set of handlers, so the absence of any "sort" step
        // is meaningful.
        built.addField(VXPropertyPageField::sortSettings([&](auto& f) { record(f, "sort"); }));
        built.addField(VXPropertyPageField::sshCiphers([&](auto& f) {
            f.setView(cipherList);
            record(f, "ssh");
        }));
        metadata = VXPropertyPageField::metaDataWithView([&](auto& f) { record(f, "metadata"); });
        built.addField(metadata);
    });
    controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(
        std::make_shared<VXPropertyPageCollectionBase>(
            "Secure Shell", nullptr,
            std::vector<VXPropertyPageCollectionCategoryPtr>{
                platform::create<VXPropertyPageCollectionCategory>("Connection", std::vector<VXPropertyPagePtr>{page})},
            VXDataType::orvexDocument::remoteDesktopConnection()));
    show();
    controller->load(container);
    select(1);
    controller->toggleAllFieldsReadOnly(true);
    controller->toggleAllFieldsEnabled(false);
    controller->save(container);

    // The SSH field runs its load handler without the should-load and did-load steps around it,
    // while the metadata field runs all three. On saving, both are validated before either is
    // saved, and neither runs should-save or did-save. No toggle steps appear, although the page
    // was made read-only and disabled.
    EXPECT_EQ(steps, (std::vector<std::string>{"ssh load", "metadata should-load", "metadata load", "metadata did-load",
                                               "ssh validate", "metadata validate", "ssh save", "metadata save"}));
    EXPECT_TRUE(cipherList->isEnabled());
    EXPECT_TRUE(alerts.empty());
    // The handlers merely take notes and none of them uses the container, so no call to it shows
    // that the controller does not read or write it on behalf of these fields.
    EXPECT_TRUE(container->calls().empty());
}

// What a plug-in does: it registers its collection with the host, which
// later shows the registered collection for an object of its type.
TEST_F(HostedCollection, ARegisteredCollectionIsEditedByTheUserAndSaved) {
    auto& services = testkit::publishedMockServices();
    std::shared_ptr<VXPropertyPageCollection> registered;
    auto owner = platform::create<VXPropertyPageCollectionOwnerPlugin>(platform::UUID());
    // Registering one collection reaches the mock as a list of one, together with its owner. The
    // action keeps the collection from that list, in the place of the host.
    EXPECT_CALL(*services.properties, registerPropertyPageCollections(testing::SizeIs(1), testing::Eq(owner)))
        .WillOnce([&](const auto& collections, const auto&) { registered = collections.front(); });
    VXSDKServices::shared()->propertiesService()->registerPropertyPageCollection(collection, owner);
    // Verified at once, so a missing registration is reported here rather than at the end of the
    // test, and no expectation is left on the mock.
    testing::Mock::VerifyAndClearExpectations(services.properties.get());
    ASSERT_EQ(registered, collection);
    ASSERT_TRUE(registered->canHandle(container));

    controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(registered);
    show();
    // The window comes to the front before keys are sent to it, unlike in the tests that set the
    // controls directly.
    window->orderFront();
    controller->load(container);
    select(1);
    // The user replaces the name and the port, ending each edit by moving on.
    ASSERT_TRUE(window->makeFirstResponder(name->view()));
    window->keyDown("home");
    ASSERT_TRUE(window->makeFirstResponder(port->view()));
    window->keyDown("3390");
    // There is no further field to move to, so giving up the first responder ends the edit of the
    // port.
    ASSERT_TRUE(window->makeFirstResponder(nullptr));
    select(2);
    // The box was loaded as on, so one click turns it off and false is saved.
    std::static_pointer_cast<platform::Button>(fullScreen->view())->performClick();
    controller->save(container);

    EXPECT_EQ(container->value("Name"), DataValue(std::string("home")));
    EXPECT_EQ(container->value("Port"), DataValue(std::int32_t(3390)));
    EXPECT_EQ(container->value("FullScreen"), DataValue(false));
    EXPECT_EQ(container->value("Comment"), DataValue(std::string("old"))) << "the page never shown is left alone";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(HostedCollection, ReadOnlyFieldsTakeNoTypingAndSaveWhatTheyLoaded) {
    show();
    window->orderFront();
    controller->load(container);
    select(1);
    controller->toggleAllFieldsReadOnly(true);
    // A read-only field still accepts the focus. The typed keys are sent to it and change nothing,
    // so the save writes back the "office" it had loaded.
    ASSERT_TRUE(window->makeFirstResponder(name->view()));
    window->keyDown("home");
    ASSERT_TRUE(window->makeFirstResponder(nullptr));
    EXPECT_EQ(textControl(name)->stringValue(), "office");
    controller->save(container);
    EXPECT_EQ(container->value("Name"), DataValue(std::string("office")));
    EXPECT_TRUE(textControl(name)->isEnabled()) << "read-only fields stay enabled";
}

// A sheet that edits several objects at once.
class BulkEditCoordinator : public VXPageCoordinator {
public:
    bool isInBulkEditMode() const override { return true; }
    // Answers that no page is found for any identifier; the test needs nothing from the
    // coordinator but the bulk-edit mode.
    std::shared_ptr<VXCoordinatablePage> pageWithID(const platform::UUID&) override { return nullptr; }
};

TEST_F(HostedCollection, InBulkEditingTheControllerStillRunsEveryFieldByItsKeys) {
    auto coordinator = std::make_shared<BulkEditCoordinator>();
    general->setPageCoordinator(coordinator);
    show();
    controller->load(container);
    select(1);
    // The settings are made after the first selection, because the fields do not exist before it.
    // Moving to row 4 and back then loads the page with them in force.
    name->setAvailableInBulkEditMode(false);
    port->setPropertyNamesForBulkEdit(std::vector<std::string>{"BulkPort"});
    // Makes sure the page really sees the bulk-edit mode; otherwise the checks below would show
    // nothing about it.
    ASSERT_TRUE(general->pageCoordinator()->isInBulkEditMode());
    select(4);
    select(1);
    EXPECT_EQ(textControl(name)->stringValue(), "office") << "a field unavailable in bulk editing still loads";
    textControl(port)->setStringValue("22");
    controller->save(container);
    EXPECT_EQ(container->value("Port"), DataValue(std::int32_t(22))) << "written under its own key";
    // One integer write in all, already seen under Port, means that the value did not also go to
    // the key meant for bulk editing.
    EXPECT_TRUE(container->callsOf("setInt32:forKey:error:").size() == 1u);
    EXPECT_FALSE(container->value("BulkPort"));
}

TEST(VXPropertyPageViewController, AnswersNeutralDefaultsAndKeepsFieldsInOrder) {
    TestPage page("", nullptr);
    EXPECT_EQ(page.name(), "");
    // A null argument is accepted, and the answer falls back to the page's own name, as "Named"
    // shows below.
    EXPECT_EQ(page.nameFor(nullptr), "");
    EXPECT_FALSE(page.id());
    EXPECT_FALSE(page.colorButton());
    EXPECT_FALSE(page.iconButton());
    EXPECT_FALSE(page.supportsBulkEdit());
    EXPECT_FALSE(page.initializationIsRequiredForSavingNewObjects());
    EXPECT_FALSE(page.isInitialized());

    TestPage named("Named", nullptr);
    EXPECT_EQ(named.nameFor(nullptr), "Named");
    EXPECT_EQ(named.pageTitle(), "Named");

    auto first = platform::create<VXPropertyPageDummyField>();
    page.addField(first);
    // An empty list is allowed and adds nothing, so the count stays at one.
    page.addFields({});
    EXPECT_EQ(page.fields().size(), 1u);
    std::vector<VXPropertyPageFieldPtr> three = {platform::create<VXPropertyPageDummyField>(),
                                                 platform::create<VXPropertyPageDummyField>(),
                                                 platform::create<VXPropertyPageDummyField>()};
    page.addFields(three);
    ASSERT_EQ(page.fields().size(), 4u);
    EXPECT_EQ(page.fields()[0], first);
    // The three come after the field already there: three[0] is at index 1 and three[2] at index
    // 3.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(page.fields()[i + 1], three[i]);
}

TEST(VXPropertyPageViewController, TypedAccessorsRaiseForContainersOfAnotherKind) {
    using Page = VXPropertyPageViewController;
    auto folder = std::make_shared<RecordingDataContainer>(VXDataType::orvexDocument::folder());
    auto rdp = std::make_shared<RecordingDataContainer>(VXDataType::orvexDocument::remoteDesktopConnection());
    auto vnc = std::make_shared<RecordingDataContainer>(VXDataType::orvexDocument::vncConnection());
    // The accessors have different result types, so each is wrapped in a function that answers a
    // bool. That lets one loop run them all; the names serve the failure messages.
    const std::vector<std::pair<std::string, std::function<bool(const VXDataContainerPtr&)>>> typed = {
        {"object", [](const auto& container) { return Page::objectPropertyAccessor(container) != nullptr; }},
        {"connection", [](const auto& container) { return Page::connectionPropertyAccessor(container) != nullptr; }},
        {"remote desktop",
         [](const auto& container) { return Page::remoteDesktopConnectionPropertyAccessor(container) != nullptr; }},
    };
    // Which of the three each container's accessor answers.
    const std::vector<std::pair<VXDataContainerPtr, std::vector<bool>>> cases = {
        {folder, {true, false, false}},
        {vnc, {true, true, false}},
        {rdp, {true, true, true}},
    };
    for (const auto& [container, answers] : cases)
        for (std::size_t kind = 0; kind < typed.size(); ++kind) {
            // All nine combinations share the same checks, so the trace names the accessor and the
            // container's type when one fails.
            SCOPED_TRACE(typed[kind].first + " accessor of " + container->dataType()->rawValue());
            if (answers[kind]) {
                EXPECT_TRUE(typed[kind].second(container));
                continue;
            }
            try {
                typed[kind].second(container);
                // Reached when the accessor returns normally. A container of the wrong kind has to
                // raise an error, and a null result does not count as one.
                ADD_FAILURE() << "no error raised";
            } catch (const platform::ErrorException& e) {
                EXPECT_EQ(e.error()->localizedDescription(), "Failed to get property accessor.");
            }
        }
}

}  // namespace
