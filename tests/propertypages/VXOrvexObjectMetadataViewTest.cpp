// The metadata view and field: the captions through the localizer, the
// dates in the current locale and time zone, and the field's load from the
// container's base-object properties.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/text/DateFormatter.h>
#include <OrvexSDKKit/platform/values/Calendar.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMetaDataField.h>
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using Metadata = VXOrvexObjectMetadataView::Metadata;

// 2026-03-04 05:06:07 UTC.
const platform::Date created = platform::Date::fromTimeIntervalSince1970(1772600767);
// Thirty days later, 2026-04-03 05:06:07 UTC, so the two dates differ in their day in the zones
// used here and cannot be mistaken for each other.
const platform::Date modified = created.addingTimeInterval(86400 * 30);

// Sets the locale and zone dates are formatted for, and puts the process's
// back afterwards.
class FormattingScope {
public:
    // Both settings are process-wide, so a scope has to be alive before the metadata is set, which
    // is when the dates become text.
    FormattingScope(const std::string& locale, const std::string& zone) {
        platform::Locale::setCurrent(platform::Locale(locale));
        platform::TimeZone::setCurrent(platform::TimeZone::named(zone));
    }
    // An empty optional drops the override. Running in the destructor, this also happens when an
    // ASSERT leaves the test early.
    ~FormattingScope() {
        platform::Locale::setCurrent(std::nullopt);
        platform::TimeZone::setCurrent(std::nullopt);
    }
};

// The keys carry no colon; the view adds it after translating, as in "Erstellt:". A NiceMock keeps
// calls without an expectation from printing warnings. Unknown keys come back unchanged.
std::shared_ptr<testing::NiceMock<testkit::MockLocalizer>> germanCaptions() {
    auto localizer = std::make_shared<testing::NiceMock<testkit::MockLocalizer>>();
    ON_CALL(*localizer, localize(testing::_)).WillByDefault([](const std::string& key) {
        if (key == "Created") return std::string("Erstellt");
        if (key == "Modified") return std::string("Geändert");
        if (key == "Created by") return std::string("Erstellt von");
        if (key == "Modified by") return std::string("Geändert von");
        return key;
    });
    return localizer;
}

VXOrvexObjectMetadataViewPtr metadataView() {
    return platform::create<VXOrvexObjectMetadataView>(platform::Rect{0, 0, 480, 57}, germanCaptions());
}

TEST(VXOrvexObjectMetadataView, ShowsTranslatedCaptionsAndEmptyValuesWithoutMetadata) {
    auto view = metadataView();
    EXPECT_EQ(view->textFieldDateCreatedLabel()->stringValue(), "Erstellt:");
    EXPECT_EQ(view->textFieldDateModifiedLabel()->stringValue(), "Geändert:");
    EXPECT_EQ(view->textFieldCreatedByLabel()->stringValue(), "Erstellt von:");
    EXPECT_EQ(view->textFieldModifiedByLabel()->stringValue(), "Geändert von:");
    // Four captions and four values.
    EXPECT_EQ(view->subviews().size(), 8u);
    for (const auto& value : {view->textFieldDateCreated(), view->textFieldCreatedBy(), view->textFieldDateModified(),
                              view->textFieldModifiedBy()}) {
        EXPECT_EQ(value->stringValue(), "");
        EXPECT_FALSE(value->isEditable());
        EXPECT_FALSE(value->isSelectable());
        EXPECT_EQ(value->lineBreakMode(), platform::LineBreakMode::byTruncatingTail);
    }
    // The field ends flush with the view's 480 by 57 frame: 350 + 130 = 480 and 40 + 17 = 57.
    EXPECT_EQ(view->textFieldCreatedBy()->frame(), (platform::Rect{350, 40, 130, 17}));
    EXPECT_EQ(view->textFieldDateCreatedLabel()->alignment(), platform::TextAlignment::right);
}

// One locale and zone with the text expected for the creation date; the label names the test case.
struct DateCase {
    std::string label;
    std::string locale;
    std::string zone;
    std::string createdText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DateCase. Failures then print the label.
void PrintTo(const DateCase& c, std::ostream* out) { *out << c.label; }

class MetadataDates : public testing::TestWithParam<DateCase> {};

TEST_P(MetadataDates, AreFormattedInTheMediumStylesOfTheCurrentLocaleAndZone) {
    const auto& c = GetParam();
    // Declared before the view so that it is destroyed last and covers the formatting as well as
    // the checks.
    FormattingScope scope(c.locale, c.zone);
    auto view = metadataView();
    view->setMetadata(platform::create<Metadata>(created, "alice", modified, "bob"));
    EXPECT_EQ(view->textFieldDateCreated()->stringValue(), c.createdText);
    EXPECT_EQ(view->textFieldDateCreated()->toolTip(), c.createdText);
    EXPECT_EQ(view->textFieldCreatedBy()->stringValue(), "alice");
    EXPECT_EQ(view->textFieldModifiedBy()->stringValue(), "bob");
    // The modification date is only required to differ, which catches a view that shows the
    // creation date in both places.
    EXPECT_NE(view->textFieldDateModified()->stringValue(), c.createdText);
}

// The instant is 05:06:07 UTC in each case. Berlin is one hour ahead in early March, giving
// 06:06:07, and Tokyo nine, giving 14:06:07.
INSTANTIATE_TEST_SUITE_P(Cases, MetadataDates,
                         testing::Values(DateCase{"German in Berlin", "de_DE", "Europe/Berlin", "04.03.2026, 06:06:07"},
                                         DateCase{"German in UTC", "de_DE", "UTC", "04.03.2026, 05:06:07"},
                                         DateCase{"British in Tokyo", "en_GB", "Asia/Tokyo", "4 Mar 2026, 14:06:07"}),
                         testkit::NamedBy<&DateCase::label>());

TEST(VXOrvexObjectMetadataView, NoMetadataAgainEmptiesTheValuesAndTheirToolTips) {
    FormattingScope scope("en_US", "UTC");
    auto view = metadataView();
    // Far wider than the 130 points of the field, which cuts its tail; the tool tip has to hold
    // the whole name.
    const std::string longName(200, 'w');
    view->setMetadata(platform::create<Metadata>(created, longName, modified, "bob"));
    EXPECT_EQ(view->textFieldCreatedBy()->toolTip(), longName);
    // The view was filled before, so this shows that null clears old values and tool tips, beyond
    // leaving a new view empty.
    view->setMetadata(nullptr);
    for (const auto& value : {view->textFieldDateCreated(), view->textFieldCreatedBy(), view->textFieldDateModified(),
                              view->textFieldModifiedBy()}) {
        EXPECT_EQ(value->stringValue(), "");
        EXPECT_EQ(value->toolTip(), "");
    }
}

// The keys are the property names the metadata reads. Dates are stored as date values, not as
// text.
std::shared_ptr<testkit::RecordingDataContainer> containerWithMetadata() {
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    container->setValue("Created", created);
    container->setValue("CreatedBy", "alice");
    container->setValue("Modified", modified);
    container->setValue("ModifiedBy", "bob");
    return container;
}

TEST(VXOrvexObjectMetadata, ReadsTheFourPropertiesInOrderAndStopsAtTheFirstFailure) {
    auto container = containerWithMetadata();
    auto metadata = Metadata::withDataContainer(container);
    EXPECT_EQ(metadata->dateCreated(), created);
    EXPECT_EQ(metadata->createdBy(), "alice");
    EXPECT_EQ(metadata->dateModified(), modified);
    EXPECT_EQ(metadata->modifiedBy(), "bob");
    std::vector<std::string> keys;
    // Recorded calls without a key are not property reads and are left out of the comparison.
    for (const auto& call : container->calls())
        if (!call.key.empty()) keys.push_back(call.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Created", "CreatedBy", "Modified", "ModifiedBy"}));

    auto refusal = platform::Error::make("Host", 5, "cannot read");
    // The container still holds a value for this key; the read is made to fail all the same.
    container->failReads("CreatedBy", refusal);
    try {
        Metadata::withDataContainer(container);
        // Reached only if the read did not throw. Without it the test would pass when the error is
        // swallowed.
        ADD_FAILURE() << "no error";
    } catch (const platform::ErrorException& raised) {
        EXPECT_EQ(raised.error()->code(), 5);
    }
}

// A field with its view, container and a log of its handlers. The members are initialised before
// the constructor body, which uses the view. The handlers capture this, so a MetaPage must stay
// where it was built and not be copied or moved.
struct MetaPage {
    VXOrvexObjectMetadataViewPtr view = metadataView();
    std::shared_ptr<VXPropertyPageMetaDataField> field;
    VXPropertyPageFieldImplPtr impl;
    std::shared_ptr<testkit::RecordingDataContainer> container = containerWithMetadata();
    std::vector<std::string> steps;

    // A control passed in takes the place of the metadata view in the field; the view member then
    // exists but is not attached.
    explicit MetaPage(platform::ViewPtr control = nullptr) {
        field = VXPropertyPageField::metaData([&](VXPropertyPageMetaDataField& f) {
            f.setView(control ? control : view);
            f.onDidLoad([this](auto&&...) { steps.push_back("did-load"); });
            // Both toggles log the same word, since the tests only ask whether one of them ran.
            f.onDidToggleEnabled([this](auto&&...) { steps.push_back("toggle"); });
            f.onDidToggleReadOnly([this](auto&&...) { steps.push_back("toggle"); });
        });
        impl = field->makeImplementation();
    }
    // The implementation is passed to its own method as a shared pointer, as in the direct calls
    // further down.
    bool load(platform::ErrorPtr* error = nullptr) { return impl->loadField(impl, container, error); }
};

TEST(VXPropertyPageMetaDataField, LoadsTheMetadataIntoTheView) {
    FormattingScope scope("en_US", "UTC");
    MetaPage page;
    ASSERT_TRUE(page.load());
    EXPECT_EQ(page.view->textFieldCreatedBy()->stringValue(), "alice");
    EXPECT_EQ(page.view->textFieldModifiedBy()->stringValue(), "bob");
    EXPECT_EQ(page.steps, std::vector<std::string>{"did-load"});
}

TEST(VXPropertyPageMetaDataField, AFailedReadFailsTheLoadAndKeepsThePreviousValues) {
    FormattingScope scope("en_US", "UTC");
    MetaPage page;
    ASSERT_TRUE(page.load());
    // CreatedBy is read before ModifiedBy, so "carol" is read successfully before the failure. The
    // view still showing "alice" proves that it is updated only after the four reads have
    // succeeded.
    page.container->setValue("CreatedBy", "carol");
    page.container->failReads("ModifiedBy", platform::Error::make("Host", 6, "cannot read"));
    platform::ErrorPtr error;
    EXPECT_FALSE(page.load(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 6);
    EXPECT_EQ(page.view->textFieldCreatedBy()->stringValue(), "alice");
    // The single entry comes from the first load; a failed one does not report did-load.
    EXPECT_EQ(page.steps, std::vector<std::string>{"did-load"});
}

// A plain view cannot show metadata. The load still reports success, but reads nothing and does
// not call did-load.
TEST(VXPropertyPageMetaDataField, WithoutAMetadataViewLoadingDoesNothing) {
    MetaPage page(std::make_shared<platform::View>());
    ASSERT_TRUE(page.load());
    EXPECT_TRUE(page.steps.empty());
    EXPECT_TRUE(page.container->calls().empty());
}

TEST(VXPropertyPageMetaDataField, ALoadHandlerReplacesTheMetadataRead) {
    MetaPage page;
    // Set after the implementation was made in the constructor and still honoured, so handlers are
    // looked up at load time. The container stays unread because the handler stands in for the
    // default read, while did-load follows as usual.
    page.field->onLoad([&](auto&&...) { page.steps.push_back("load"); });
    ASSERT_TRUE(page.load());
    EXPECT_EQ(page.steps, (std::vector<std::string>{"load", "did-load"}));
    EXPECT_TRUE(page.container->calls().empty());
}

// The three calls succeed without running the toggle handlers set in MetaPage, and saving does not
// touch the container: the metadata is for display only.
TEST(VXPropertyPageMetaDataField, TogglesAndSavingTouchNothing) {
    MetaPage page;
    ASSERT_TRUE(page.impl->didToggleFieldEnabled(page.impl, false, nullptr));
    ASSERT_TRUE(page.impl->didToggleFieldReadOnly(page.impl, true, nullptr));
    ASSERT_TRUE(page.impl->saveField(page.impl, page.container, nullptr));
    EXPECT_TRUE(page.steps.empty());
    EXPECT_TRUE(page.container->calls().empty());
}

}  // namespace
