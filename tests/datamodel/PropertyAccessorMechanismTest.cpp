// The accessor base: the weakly held container, the container error, and the
// conversions every generated member shares.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <OrvexSDKKit/datamodel/FolderProperties.h>
#include <OrvexSDKKit/datamodel/CredentialProperties.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/gtest/detail/PropertyRowCheck.h>

namespace {

namespace Accessors = VXDataPropertyAccessors::OrvexDocument;
using testkit::DataContainerCall;
using testkit::raisedError;
using testkit::RecordingDataContainer;

// The domain, code and text are what a caller sees of this error, so they are compared as literal
// values.
TEST(PropertyAccessorErrors, TheContainerErrorCarriesItsDomainCodeAndText) {
    auto error = platform::errorFrom(VXDataPropertyAccessorErrors::dataContainerNilError);
    EXPECT_EQ(error->domain(), "OrvexSDKKit.VXDataPropertyAccessorErrors");
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(error->localizedDescription(), "dataContainer is nil");
}

TEST(PropertyAccessor, HoldsItsContainerWeakly) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    // The count stays at 1 after the accessor was built; a strong reference would make it 2. The
    // pointers returned in the next two checks are temporaries, gone at the end of their
    // statements, so the reset below really destroys the container.
    EXPECT_EQ(container.use_count(), 1);
    EXPECT_EQ(accessor.dataContainer(), container);
    EXPECT_EQ(accessor.dataContainerOrThrow(), container);

    container.reset();
    // The two getters differ once the container is gone: one answers null, the other raises the
    // container error.
    EXPECT_EQ(accessor.dataContainer(), nullptr);
    auto error = raisedError([&] { accessor.dataContainerOrThrow(); });
    EXPECT_TRUE(platform::isError(error, VXDataPropertyAccessorErrors::dataContainerNilError));
    EXPECT_EQ(error->localizedDescription(), "dataContainer is nil");
}

// The host may drop its object on another thread while code still reads it:
// each read either holds the container for its call and gets the value, or
// finds it gone and raises the container error, never anything else.
TEST(PropertyAccessor, AContainerReleasedByAnotherThreadIsHeldForTheCallOrReportedGone) {
    // The outcome depends on thread timing, so the race is run 200 times to let the release fall
    // at different points of a read.
    for (int round = 0; round < 200; ++round) {
        auto container = std::make_shared<RecordingDataContainer>();
        container->setValue("Favorite", true);
        Accessors::Base accessor(container);
        std::atomic<bool> started{false};
        std::thread host([&] {
            while (!started) std::this_thread::yield();
            // Once the thread runs, only it touches this shared_ptr variable; the main thread goes
            // through the accessor alone. Reading the variable on both sides would be a data race
            // in the test itself.
            container.reset();
        });
        platform::ErrorPtr error;
        // The first read is finished before the host is let go, so it must succeed. Reads then
        // repeat until one raises an error, which ends the loop. The flag is set even if the first
        // read fails, since otherwise the host would spin forever and the join would hang.
        for (bool first = true; !error; first = false) {
            // A read that succeeds must give the stored true. A default value from a half-released
            // container would fail here.
            error = raisedError([&] { EXPECT_TRUE(accessor.favorite()); });
            if (first) started = true;
        }
        host.join();
        EXPECT_TRUE(platform::isError(error, VXDataPropertyAccessorErrors::dataContainerNilError));
    }
}

TEST(PropertyAccessor, CanBePointedAtAnotherContainer) {
    auto first = std::make_shared<RecordingDataContainer>();
    auto second = std::make_shared<RecordingDataContainer>();
    first->setValue("Name", "first");
    second->setValue("Name", "second");
    Accessors::Base accessor(first);
    accessor.setDataContainer(second);
    EXPECT_EQ(accessor.name(), "second");
    // The values put in with setValue are not recorded as calls, so an empty list means that the
    // accessor never asked the first container.
    EXPECT_TRUE(first->calls().empty());
}

// The log must be empty straight after construction: an accessor reads nothing ahead, and contacts
// its container only when a member is used.
TEST(PropertyAccessor, CreatingOneSendsNothing) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Folder::DynamicFolder accessor(container);
    EXPECT_TRUE(container->calls().empty());
}

TEST(PropertyAccessor, BooleansCrossAsZeroOrOneAndReadAnyNonZeroNumberAsTrue) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    struct Case {
        platform::Number answer;
        bool expected;
    };
    // The 0.5 case shows that the test is against zero before any rounding: cut to an integer
    // first, it would become 0 and read as false.
    for (auto [answer, expected] : {Case{std::int64_t{0}, false}, Case{std::int64_t{1}, true},
                                    Case{std::int64_t{2}, true}, Case{std::int64_t{-1}, true}, Case{0.5, true}}) {
        container->setValue("Favorite", answer);
        EXPECT_EQ(accessor.favorite(), expected) << answer.doubleValue();
    }
    // Drops the five reads from the loop, so that the comparison below sees the two writes alone.
    container->clearCalls();
    accessor.setFavorite(false);
    accessor.setFavorite(true);
    EXPECT_EQ(container->calls(),
              (std::vector<DataContainerCall>{{"setBool:forKey:error:", "Favorite", testkit::DataValue(false), {}},
                                              {"setBool:forKey:error:", "Favorite", testkit::DataValue(true), {}}}));
}

// 7.9 loses its fraction and gives 7. 0x1'0000'0001 is 4294967297, and only its low 32 bits are
// kept, which gives 1. Neither raises an error.
TEST(PropertyAccessor, NumbersOfAnotherKindAreConvertedWithoutRangeChecks) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    container->setValue("PositionNr", platform::Number(7.9));
    EXPECT_EQ(accessor.positionNr(), 7);
    container->setValue("PositionNr", platform::Number(std::int64_t{0x1'0000'0001}));
    EXPECT_EQ(accessor.positionNr(), 1);
}

// An empty list, empty data and an empty string must come back as such; treating emptiness as a
// missing value would make these reads raise.
TEST(PropertyAccessor, EmptyValuesAreValuesNotFailures) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Object accessor(container);
    accessor.setCustomImageList({});
    accessor.setCredentialKeyContent(platform::Data());
    accessor.setCredentialName("");
    EXPECT_TRUE(accessor.customImageList().empty());
    EXPECT_TRUE(accessor.credentialKeyContent().empty());
    EXPECT_EQ(accessor.credentialName(), "");
}

// Setting a flag or an identifier must not touch related properties. The log is compared as a
// whole, so an extra write or a different order fails.
TEST(PropertyAccessor, WritingAFlagWritesOnlyItsOwnKey) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Object accessor(container);
    accessor.setColorFromParent(true);
    accessor.setSecureGatewayID(*platform::UUID::fromString("00000000-0000-4000-8000-000000000001"));
    std::vector<std::string> keys;
    for (const auto& call : container->calls()) keys.push_back(call.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ColorFromParent", "SecureGatewayID"}));
}

// What a class offers is exactly its own table plus its bases' tables.
template <class Accessor>
concept HasName = requires(const Accessor& accessor) {
    // The concept is true when this call compiles for the class and false when it does not, so the
    // presence or absence of a member can be checked without running anything.
    accessor.name();
};
template <class Accessor>
concept HasCanEdit = requires(const Accessor& accessor) {
    accessor.canEdit();
};
template <class Accessor>
concept HasIsExpanded = requires(const Accessor& accessor) {
    accessor.isExpanded();
};
template <class Accessor>
concept HasCredentialMode = requires(const Accessor& accessor) {
    accessor.credentialMode();
};
template <class Accessor>
concept WritesObjectType = requires(const Accessor& accessor) {
    accessor.setObjectType(std::string());
};
template <class Accessor>
concept WritesCanEdit = requires(const Accessor& accessor) {
    accessor.setCanEdit(true);
};

// A mistake in the inheritance of the accessors stops the build here. Trash must offer
// credentialMode and isExpanded, which Base must not have, together with name, which Base does
// have.
static_assert(HasName<Accessors::Folder::Trash> && HasCredentialMode<Accessors::Folder::Trash> &&
              HasIsExpanded<Accessors::Folder::Trash>);
static_assert(HasCanEdit<Accessors::Credential::DynamicCredential> && HasName<Accessors::Credential>);
static_assert(!HasCredentialMode<Accessors::Credential> && !HasIsExpanded<Accessors::Credential>);
static_assert(!HasCanEdit<Accessors::Base> && !HasCredentialMode<Accessors::Base> && !HasIsExpanded<Accessors::Base>);
// Read-only properties have no setter at all, so an attempt to write one fails when compiling and
// not at run time.
static_assert(!WritesObjectType<Accessors::Base> && !WritesCanEdit<Accessors::Credential>);

TEST(PropertyAccessor, TheIdentifierIsReadAndWrittenAsAUUIDUnderID) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    auto id = *platform::UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    accessor.setID(id);
    EXPECT_EQ(accessor.id(), id);
    // The write and the read both use the UUID messages, in that order, so the identifier does not
    // travel as a string.
    EXPECT_EQ(container->selectors(), (std::vector<std::string>{"setUUID:forKey:error:", "uuidForKey:error:"}));
    EXPECT_EQ(container->calls().front().key, "ID");
}

}  // namespace
