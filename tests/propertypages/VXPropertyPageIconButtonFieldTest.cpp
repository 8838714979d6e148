// The icon field between its three properties and a real icon chooser
// button: what a load shows, what a save writes for each kind of choice,
// and that a failed write leaves none of the three keys changed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXIconChooserButton.h>
#include <OrvexSDKKit/extensions/VXOrvexCustomImage.h>
#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageIconButtonField.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using testing::_;
using testing::Return;

namespace {

// The brackets mark text that went through localize with a key alone, so an expected "[Icon]"
// proves the lookup happened. The using declarations keep the base class's other overloads
// callable, as overriding one overload would hide the rest.
class SourceTextLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    std::string localize(const std::string& key) override { return "[" + key + "]"; }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return key;
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return key; }
};

// A single-bitmap image in one colour. The tests keep the returned pointer and compare by
// identity, so two squares of the same colour still count as different images.
ImagePtr square(int side, Pixel colour) { return testkit::imageWith({testkit::solidBitmap(side, side, colour)}); }

using List = std::vector<std::string>;

// The registry's doubles answer with fixed icons; the host's encoding hands
// the custom images back as they are.
class IconField : public testing::Test {
protected:
    // Prepares the mocks' answers first, then makes the field with the real button as its view,
    // and last the implementation that load and save go through. The answers for icons match only
    // the arguments given: true for the object's icon, 16 for the type's icon.
    void SetUp() override {
        ON_CALL(*services.localization, localizer()).WillByDefault(Return(localizer));
        ON_CALL(*services.image, iconForDataContainer(_, true)).WillByDefault(Return(currentIcon));
        ON_CALL(*services.image, iconForOrvexDocumentDataType(_, 16)).WillByDefault(Return(typeIcon));
        ON_CALL(*services.image, encodeCustomImages(_))
            .WillByDefault([](const std::vector<std::shared_ptr<Object>>& images) { return images; });
        field = VXPropertyPageField::iconButton(localizer,
                                                [&](VXPropertyPageIconButtonField& f) { f.setView(button); });
        impl = field->makeImplementation();
    }
    // The mock services are shared and outlive the fixture. Clearing them removes the default
    // answers as well as expectations, so this test's icons and localizer do not reach the next
    // test.
    void TearDown() override {
        testing::Mock::VerifyAndClear(services.localization.get());
        testing::Mock::VerifyAndClear(services.image.get());
    }

    // Load and save use whatever container the member holds at the time of the call, so a test can
    // swap the container and keep the same implementation.
    bool load(ErrorPtr* error = nullptr) { return impl->loadField(impl, container, error); }
    bool save(ErrorPtr* error = nullptr) { return impl->saveField(impl, container, error); }
    // Sets all three keys, empty ones included, because a load fails when a key is absent.
    void store(const List& list, const std::string& small, const std::string& name) {
        container->setValue("CustomImageList", list);
        container->setValue("CustomImage", small);
        container->setValue("CustomImageName", name);
    }
    // Comparing against a filled optional keeps an absent key apart from an empty value: a key
    // that was never written gives nullopt and fails here.
    void expectStored(const List& list, const std::string& small, const std::string& name) const {
        EXPECT_EQ(container->value("CustomImageList"), std::optional<testkit::DataValue>(list));
        EXPECT_EQ(container->value("CustomImage"), std::optional<testkit::DataValue>(small));
        EXPECT_EQ(container->value("CustomImageName"), std::optional<testkit::DataValue>(name));
    }

    testkit::MockServices& services = testkit::publishedMockServices();
    // Declared before the button, whose initialiser passes it on.
    std::shared_ptr<VXLocalizer> localizer = std::make_shared<SourceTextLocalizer>();
    ImagePtr currentIcon = square(16, testkit::red);
    ImagePtr typeIcon = square(16, testkit::blue);
    VXIconChooserButtonPtr button = create<VXIconChooserButton>(Rect{0, 0, 22, 22}, localizer);
    std::shared_ptr<testkit::RecordingDataContainer> container = std::make_shared<testkit::RecordingDataContainer>();
    std::shared_ptr<VXPropertyPageIconButtonField> field;
    VXPropertyPageFieldImplPtr impl;
};

TEST_F(IconField, TheDescriptionNamesItsThreeKeysAndTheIconTexts) {
    EXPECT_EQ(field->propertyNames(), (List{"CustomImageList", "CustomImage", "CustomImageName"}));
    EXPECT_EQ(field->labelText(), "[Icon]\u2026");
    EXPECT_EQ(field->tooltipText(), "[Icon]\u2026");
    EXPECT_EQ(field->bulkEditText(), "[Icon]");
    EXPECT_EQ(VXPropertyPageField::iconButton(nullptr)->bulkEditText(), "[Icon]");  // the registry's localizer
}

// An unset list, small or name leaves that key out of the container. An unset heldName means the
// button must hold no name at all, which differs from holding an empty one.
struct LoadCase {
    std::string label;
    std::optional<List> list;
    std::optional<std::string> small;
    std::optional<std::string> name;
    bool hasCustomIcon;
    std::optional<std::string> heldName;
    bool showsTypeIcon;
};

// googletest finds this by argument-dependent lookup and prints the label for a failing case
// instead of the struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.label; }

class IconFieldLoading : public IconField, public testing::WithParamInterface<LoadCase> {};

// Both icons are handed to the button in every case; the stored choice decides only which of them
// it shows. The type's icon appears just when all three values are empty.
TEST_P(IconFieldLoading, ShowsTheStoredChoiceOrTheTypesIcon) {
    const auto& c = GetParam();
    if (c.list) container->setValue("CustomImageList", *c.list);
    if (c.small) container->setValue("CustomImage", *c.small);
    if (c.name) container->setValue("CustomImageName", *c.name);
    ASSERT_TRUE(load());
    EXPECT_EQ(button->hasCustomIcon(), c.hasCustomIcon);
    EXPECT_EQ(button->currentIconName(), c.heldName);
    EXPECT_EQ(button->currentIcon(), currentIcon);
    EXPECT_EQ(button->defaultIcon(), typeIcon);
    EXPECT_EQ(button->image(), c.showsTypeIcon ? typeIcon : currentIcon);
    EXPECT_EQ(button->toolTip(), "[Icon]\u2026");
    EXPECT_EQ(button->localizer(), localizer);
}

// One non-empty value of the three is enough to count as a custom icon. A leading slash is dropped
// on the way in, so "/line/server" is held as "line/server", and an empty name is held as no name.
INSTANTIATE_TEST_SUITE_P(
    Stored, IconFieldLoading,
    testing::Values(LoadCase{"AllEmpty", List{}, "", "", false, std::nullopt, true},
                    LoadCase{"OnlyAName", List{}, "", "line/server", true, "line/server", false},
                    LoadCase{"ANameWithALeadingSlash", List{}, "", "/line/server", true, "line/server", false},
                    LoadCase{"OnlyTheSmallImage", List{}, "aGVsbG8=", "", true, std::nullopt, false},
                    LoadCase{"OnlyTheList", List{"<x/>"}, "", "", true, std::nullopt, false}),
    testkit::NamedBy<&LoadCase::label>());

TEST_F(IconField, AFailedReadEndsTheLoadBeforeTheButtonChanges) {
    store({}, "", "");
    // Only this key fails while the other two stay readable. The store's own error must come out
    // unchanged, with code 5, and the did-load handler must not run.
    container->failReads("CustomImage", Error::make("Store", 5, "unreadable"));
    bool didLoad = false;
    field->onDidLoad([&](auto&, auto&) { didLoad = true; });
    ErrorPtr error;
    EXPECT_FALSE(load(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 5);
    EXPECT_FALSE(didLoad);
    EXPECT_EQ(button->defaultIcon(), nullptr);
    EXPECT_EQ(button->localizer(), localizer);
}

// Like every field's read, a value the object does not have fails the load.
TEST_F(IconField, AMissingValueFailsTheLoad) {
    // CustomImage is the one key left out. An empty string there would load, as the AllEmpty case
    // shows.
    container->setValue("CustomImageList", List{});
    container->setValue("CustomImageName", "");
    EXPECT_FALSE(load());
    EXPECT_EQ(button->defaultIcon(), nullptr);
}

// An object that never had an icon gets one, and a failure there leaves
// the keys empty.
TEST_F(IconField, AnObjectWithoutTheKeysSavesAChoice) {
    // The choice is set on the button without a load before it, so the save has to cope with keys
    // that do not exist yet.
    button->setHasCustomIcon(true);
    button->setCurrentIconName("line/server");
    ASSERT_TRUE(save());
    expectStored({}, "", "line/server");

    // The last key refuses its write. The first two end up present with empty values, not absent,
    // and the failing key stays absent.
    auto fresh = std::make_shared<testkit::RecordingDataContainer>();
    fresh->failWrites("CustomImageName", Error::make("Store", 9, "read-only"));
    container = fresh;
    EXPECT_FALSE(save());
    EXPECT_EQ(fresh->value("CustomImageList"), std::optional<testkit::DataValue>(List{}));
    EXPECT_EQ(fresh->value("CustomImage"), std::optional<testkit::DataValue>(std::string()));
    EXPECT_EQ(fresh->value("CustomImageName"), std::nullopt);
}

TEST_F(IconField, AnImmediateSaveWritesBackWhatWasLoaded) {
    store({}, "", "");
    ASSERT_TRUE(load());
    container->clearCalls();
    ASSERT_TRUE(save());
    expectStored({}, "", "");

    // The round trip normalises the name: the load drops the leading slash, and the save then
    // writes the name without it.
    store({}, "", "/line/server");
    ASSERT_TRUE(load());
    ASSERT_TRUE(save());
    expectStored({}, "", "line/server");
}

// The starting name "line/old" must be emptied by the save, since a picked image replaces a named
// icon.
TEST_F(IconField, APickedImageStoresItsSmallEntryAndTheEncodedList) {
    store({}, "", "line/old");
    ASSERT_TRUE(load());
    auto picked = square(32, testkit::green);
    button->setHasCustomIcon(true);
    // Without a name the button's choice is the image itself; with one, the name would be what
    // gets stored.
    button->setCurrentIconName(std::nullopt);
    button->setCurrentIcon(picked);
    ASSERT_TRUE(save());

    // The expected values come from splitting the picked image the same way, and the mocked
    // encoding returns its input unchanged, so the stored list must equal the XML of these entries
    // in the same order.
    const auto entries = VXOrvexCustomImage::customImagesWith(*picked, true);
    ASSERT_FALSE(entries.empty());
    List expectedList;
    std::string expectedSmall;
    for (const auto& entry : entries) {
        expectedList.push_back(entry->xmlRepresentation());
        // The small value is the data of the first entry of size 16; later entries of that size
        // are ignored. The picked image is 32 wide, so this entry does not have the picked image's
        // own size.
        if (entry->size() == 16 && expectedSmall.empty()) expectedSmall = entry->data();
    }
    // Guards against a hollow pass: without a 16 entry the test would expect an empty string.
    ASSERT_FALSE(expectedSmall.empty());
    expectStored(expectedList, expectedSmall, "");
}

TEST_F(IconField, AResetToTheTypesIconClearsAllThree) {
    store({"<x/>"}, "aGVsbG8=", "");
    ASSERT_TRUE(load());
    button->setHasCustomIcon(false);
    ASSERT_TRUE(save());
    expectStored({}, "", "");
}

class IconFieldWriteFailure : public IconField, public testing::WithParamInterface<std::string> {};

// Runs once for each key that can refuse its write. The stored values and the new choice differ in
// all three keys: {"<old/>"}, "b2xk" and "" against an empty list, "" and "line/server". A key
// left at its new value would therefore show up in expectStored, whichever write fails.
TEST_P(IconFieldWriteFailure, LeavesNoneOfTheThreeKeysChanged) {
    store({"<old/>"}, "b2xk", "");
    ASSERT_TRUE(load());
    button->setHasCustomIcon(true);
    button->setCurrentIconName("line/server");
    container->failWrites(GetParam(), Error::make("Store", 9, "read-only"));
    bool didSave = false;
    field->onDidSave([&](auto&, auto&) { didSave = true; });
    ErrorPtr error;
    EXPECT_FALSE(save(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 9);
    EXPECT_FALSE(didSave);
    expectStored({"<old/>"}, "b2xk", "");
}

// The key itself serves as the test's name, which works because googletest allows letters and
// digits there.
INSTANTIATE_TEST_SUITE_P(Key, IconFieldWriteFailure,
                         testing::Values("CustomImageList", "CustomImage", "CustomImageName"),
                         [](const auto& info) { return info.param; });

// A save reads the earlier values before its first write, because it needs them to undo a partial
// save. If one cannot be read, it must stop while nothing has changed.
TEST_F(IconField, AFailedReadOfTheEarlierValuesWritesNothing) {
    store({}, "", "");
    ASSERT_TRUE(load());
    button->setHasCustomIcon(true);
    button->setCurrentIconName("line/server");
    container->failReads("CustomImageName", Error::make("Store", 4, "unreadable"));
    // Drops the calls recorded so far, so the empty lists below speak only of the save.
    container->clearCalls();
    EXPECT_FALSE(save());
    EXPECT_TRUE(container->callsOf("setString:forKey:error:").empty());
    EXPECT_TRUE(container->callsOf("setStringArray:forKey:error:").empty());
}

// Turning read-only on disables the button, and enabling the field turns the button on again. The
// handler hears only the read-only change, so exactly one true is received.
TEST_F(IconField, ReadOnlyDisablesTheButtonAndTellsTheHandler) {
    std::vector<bool> received;
    field->onDidToggleReadOnly([&](auto&, bool flag) { received.push_back(flag); });
    ASSERT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(impl->didToggleFieldEnabled(impl, true, nullptr));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(received, std::vector<bool>{true});
}

// With a view that is not an icon chooser button, load, save and the read-only toggle report
// success but touch neither the container nor the handlers. The implementation was made while the
// button was still the view, so it must look up the field's view at each call.
TEST_F(IconField, WithAnotherControlNothingHappens) {
    auto other = std::make_shared<TextField>(Rect{0, 0, 50, 22});
    field->setView(other);
    int handled = 0;
    field->onDidToggleReadOnly([&](auto&, bool) { ++handled; });
    field->onDidSave([&](auto&, auto&) { ++handled; });
    ASSERT_TRUE(impl->didToggleFieldReadOnly(impl, true, nullptr));
    ASSERT_TRUE(load());
    ASSERT_TRUE(save());
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(container->calls().empty());
}

TEST_F(IconField, TheViewFactoryMakesASquareButtonOf22PointsWithoutLabel) {
    bool configured = false;
    // The callback runs after the factory has set the view, so it can already configure the
    // button.
    auto made = VXPropertyPageField::iconButtonWithView(localizer, [&](VXPropertyPageIconButtonField& f) {
        configured = true;
        EXPECT_TRUE(f.view());
    });
    EXPECT_TRUE(configured);
    auto chooser = std::dynamic_pointer_cast<VXIconChooserButton>(made->view());
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(made->labelView());
    EXPECT_FALSE(chooser->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(chooser->title(), "");
    // These flags are looked for in the whole list, so the order of the constraints does not
    // matter. Inside this test the name square means the flag and hides the image helper above.
    bool square = false, height22 = false;
    for (const auto& constraint : chooser->constraints()) {
        if (!constraint->isActive()) continue;
        using A = LayoutConstraint::Attribute;
        // Width equals height times 1.0 plus 0, and the height is fixed at 22 without a second
        // item, so the button comes out 22 by 22.
        if (constraint->firstAttribute() == A::width && constraint->secondAttribute() == A::height &&
            constraint->secondItem() == chooser && constraint->multiplier() == 1.0 && constraint->constant() == 0)
            square = true;
        if (constraint->firstAttribute() == A::height && !constraint->secondObject() && constraint->constant() == 22)
            height22 = true;
    }
    EXPECT_TRUE(square);
    EXPECT_TRUE(height22);
}

// Does not derive from IconField, so the test below sets up its own mock answers and clears them
// itself at the end.
class IconFieldPicture : public testkit::ApplicationTest {};

TEST_F(IconFieldPicture, APageWithTheIconFieldBesideItsLabel) {
    auto& services = testkit::publishedMockServices();
    auto localizer = std::make_shared<SourceTextLocalizer>();
    ON_CALL(*services.localization, localizer()).WillByDefault(Return(localizer));
    // No answer is given for the type's icon: with a name stored, the button shows the object's
    // current icon, the red square.
    ON_CALL(*services.image, iconForDataContainer(_, true)).WillByDefault(Return(square(16, testkit::red)));
    auto window = create<Window>(Rect{0, 0, 220, 60});
    auto field = VXPropertyPageField::iconButtonWithView(localizer, nullptr);
    auto label = TextField::labelWithString(*field->labelText());
    label->setFrame(Rect{10, 20, 80, 20});
    // Both views are centred at y 30, the label as 20 + 20 / 2 and the button as 19 + 22 / 2. The
    // label ends at x 90, which leaves a gap of 10 before the button.
    field->view()->setFrame(Rect{100, 19, 22, 22});
    window->contentView()->addSubview(label);
    window->contentView()->addSubview(field->view());
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("CustomImageList", List{});
    container->setValue("CustomImage", "");
    container->setValue("CustomImageName", "line/server");
    auto impl = field->makeImplementation();
    ASSERT_TRUE(impl->loadField(impl, container, nullptr));
    EXPECT_TRUE(testkit::writeSnapshot(*window, "icon-field"));
    testing::Mock::VerifyAndClear(services.localization.get());
    testing::Mock::VerifyAndClear(services.image.get());
}

// The statement runs in a child process, so its abort does not end the test program, and the
// message must match the process's error output. The DeathTest suffix makes googletest run this
// suite before the others.
TEST(IconFieldDeathTest, TheFieldCannotBeMadeWithoutALocalizer) {
    EXPECT_DEATH(create<VXPropertyPageIconButtonField>(), "must be created with a localizer");
}

}  // namespace
