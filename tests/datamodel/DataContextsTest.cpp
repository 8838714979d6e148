// The data contexts, and the base accessor's readers that run only inside an
// unsafe-reflection context.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>
#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataContexts.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/gtest/detail/PropertyRowCheck.h>

namespace {

namespace Accessors = VXDataPropertyAccessors::OrvexDocument;
using testkit::DataContainerCall;
using testkit::raisedError;
using testkit::RecordingDataContainer;
using ContextTypes = VXOrvexDocumentDataContextType;
using UnsafeContextPtr = std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>;

TEST(DataContexts, TheSharedTemporaryContextHasAnEmptyReasonAndNoData) {
    // The equality checks on the context and its type compare pointers, so both must be the same
    // object on every access; a separately built type matches only through isEqual.
    const auto& shared = VXOrvexDocumentTemporaryDataContext::shared();
    EXPECT_EQ(shared, VXOrvexDocumentTemporaryDataContext::shared());
    EXPECT_EQ(shared->type(), ContextTypes::temporary());
    EXPECT_EQ(shared->type()->rawValue(), "temporary");
    EXPECT_TRUE(shared->type()->isEqual(VXDataContextType("temporary")));
    EXPECT_EQ(shared->localizedReason(), "");
    EXPECT_EQ(shared->data(), nullptr);
    EXPECT_EQ(VXOrvexDocumentTemporaryDataContext("Copying the name").localizedReason(), "Copying the name");
}

TEST(DataContexts, AnUnsafeReflectionContextCarriesItsAuthentication) {
    auto authentication = std::make_shared<platform::Object>();
    VXOrvexDocumentUnsafeReflectionDataContext with("Reading the key", authentication);
    VXOrvexDocumentUnsafeReflectionDataContext without("Reading the key", nullptr);
    // The authentication is handed back as the same object, and a null one is accepted and stays
    // null.
    EXPECT_EQ(with.data(), authentication);
    EXPECT_EQ(without.data(), nullptr);
    EXPECT_EQ(with.type(), ContextTypes::unsafeReflection());
    EXPECT_EQ(with.type()->rawValue(), "unsafeReflection");
    EXPECT_EQ(with.localizedReason(), "Reading the key");
}

TEST(DataContexts, TheKindsAreConstantsReachableThroughTheContextType) {
    EXPECT_EQ(VXDataContextType::orvexDocument::temporary(), ContextTypes::temporary());
    EXPECT_NE(ContextTypes::temporary(), ContextTypes::unsafeReflection());
    auto kinds = platform::create<ContextTypes>();
    // Looks the constant up by selector name at run time. The any_cast needs the exact stored type
    // and throws otherwise, so the result must be a pointer to the base VXDataContextType and not
    // to the subclass.
    EXPECT_EQ(std::any_cast<std::shared_ptr<VXDataContextType>>(kinds->perform("unsafeReflection")),
              ContextTypes::unsafeReflection());
}

// One row for each reader: the key it should ask for, the container selector it should use, a
// sample answer, and a function that calls the reader itself.
struct UnsafeReader {
    const char* key;
    const char* readSelector;
    testkit::DataValue answer;
    std::function<testkit::DataValue(const Accessors::Base&, const UnsafeContextPtr&)> read;
};

// The selector and the sample answer are both chosen by value type, so a row of the property table
// needs no test data of its own.
template <class ValueType>
const char* readSelectorOf() {
    return testkit::PropertyValueSamples<ValueType>::readSelector;
}
template <class ValueType>
testkit::DataValue answerOf() {
    return testkit::PropertyValueSamples<ValueType>::expectedRead();
}

const std::vector<UnsafeReader>& unsafeReaders() {
    // Including the table with this macro turns each property row into one initializer; the key
    // becomes text, the property becomes the method called, and the access column is ignored. The
    // vector is allocated once and never freed, so it cannot be destroyed while something still
    // uses it at exit.
    static const auto& readers = *new std::vector<UnsafeReader>{
#define VX_PROPERTY(ValueType, property, Key, Access)                                                      \
    {#Key, readSelectorOf<VXDataPropertyValues::ValueType>(), answerOf<VXDataPropertyValues::ValueType>(), \
     [](const Accessors::Base& accessor, const UnsafeContextPtr& context) -> testkit::DataValue {          \
         return accessor.property(context);                                                                \
     }},
#include <OrvexSDKKit/datamodel/tables/UnsafeReflection.inc>
#undef VX_PROPERTY
    };
    return readers;
}

TEST(UnsafeReflection, EveryReaderReadsItsKeyInsideTheGivenContext) {
    // Guards against a table that was included empty or has changed size; the loop alone would
    // pass with no rows at all.
    ASSERT_EQ(unsafeReaders().size(), 11u);
    auto context = std::make_shared<VXOrvexDocumentUnsafeReflectionDataContext>("Show the password", nullptr);
    for (const auto& reader : unsafeReaders()) {
        SCOPED_TRACE(reader.key);
        // A new container per reader, so the recorded calls belong to this row only.
        auto container = std::make_shared<RecordingDataContainer>();
        Accessors::Base accessor(container);
        container->setValue(reader.key, reader.answer);
        EXPECT_EQ(reader.read(accessor, context), reader.answer);
        // The whole call list is compared, so the context has to be entered first, the read has to
        // follow with the right selector, and nothing else may be asked. Storing the sample value
        // does not count as a call.
        EXPECT_EQ(container->calls(), (std::vector<DataContainerCall>{{"withinContext:action:error:", {}, {}, context},
                                                                      {reader.readSelector, reader.key, {}, {}}}));
    }
}

TEST(UnsafeReflection, KeyConstantsNameTheReadersKeys) {
    using Keys = VXDataKeys::OrvexDocument::Base::UnsafeReflection;
    // The accessors start in lower case, while the keys start with a capital, just as the readers
    // send them.
    EXPECT_EQ(Keys::listInfoPath(), "ListInfoPath");
    EXPECT_EQ(Keys::effectiveHasPassword(), "EffectiveHasPassword");
    EXPECT_EQ(Keys::effectiveID(), "EffectiveID");
}

TEST(UnsafeReflection, ThePasswordFlagIsAStringAndTheIdentifierIsNotAUUID) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    auto context = std::make_shared<VXOrvexDocumentUnsafeReflectionDataContext>("", nullptr);
    // Both values would be lost in a typed read: "yes" has to come back as text, and the
    // identifier below is not valid as a UUID.
    container->setValue("EffectiveHasPassword", "yes");
    container->setValue("EffectiveID", "not-a-uuid");
    EXPECT_EQ(accessor.effectiveHasPassword(context), "yes");
    EXPECT_EQ(accessor.effectiveID(context), "not-a-uuid");
    // Confirms that no boolean or UUID read was even tried, in addition to the values being right.
    EXPECT_TRUE(container->callsOf("boolNumberForKey:error:").empty());
    EXPECT_TRUE(container->callsOf("uuidForKey:error:").empty());
}

TEST(UnsafeReflection, AReleasedContainerIsNotAskedForTheContext) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    // Only the accessor lets go of the container. The test keeps its own reference, so it can
    // still verify afterwards that no call arrived.
    accessor.setDataContainer(nullptr);
    auto context = std::make_shared<VXOrvexDocumentUnsafeReflectionDataContext>("", nullptr);
    // The missing container is reported before any context is entered.
    EXPECT_TRUE(platform::isError(raisedError([&] { accessor.effectivePassphrase(context); }),
                                  VXDataPropertyAccessorErrors::dataContainerNilError));
    EXPECT_TRUE(container->calls().empty());
}

TEST(UnsafeReflection, HostAnswersPassThrough) {
    auto container = std::make_shared<RecordingDataContainer>();
    Accessors::Base accessor(container);
    auto context = std::make_shared<VXOrvexDocumentUnsafeReflectionDataContext>("", nullptr);
    // A readable value is in place, so the failures below come from the host's answers and not
    // from a missing entry.
    container->setValue("IsPluginOverride", true);

    // Agreed without running the action.
    container->onWithinContext(
        [](const VXDataContextPtr&, const VXDataContainer::Action&, platform::ErrorPtr*) { return true; });
    // The host claims success, but the action never ran and produced no value, so the reader
    // raises the unknown error instead of returning something made up.
    EXPECT_TRUE(
        platform::isError(raisedError([&] { accessor.isPluginOverride(context); }), VXDataContainerErrors::unknown));

    // Refused, with and without a reason.
    auto refusal = platform::Error::make("Host", 3, "not now");
    // Plays a host that refuses: it fills the error slot and returns false. The reader must raise
    // that same error object, not a copy or a wrapper.
    container->onWithinContext([&](const VXDataContextPtr&, const VXDataContainer::Action&, platform::ErrorPtr* error) {
        platform::setError(error, refusal);
        return false;
    });
    EXPECT_EQ(raisedError([&] { accessor.isPluginOverride(context); }), refusal);

    // The read inside fails.
    container->onWithinContext(nullptr);
    // With the custom handler removed, the container runs the action again, so the error now
    // starts in the read and has to travel out through the context call unchanged.
    auto readError = platform::Error::make("Host", 4, "no such value");
    container->failReads("IsPluginOverride", readError);
    EXPECT_EQ(raisedError([&] { accessor.isPluginOverride(context); }), readError);
}

}  // namespace
