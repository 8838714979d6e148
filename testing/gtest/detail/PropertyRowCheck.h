/*
 * Runs one property row's getter and setter against a recording container and checks which message
 * each sends, what value comes back and which error is raised. A samples table, specialised per
 * value type, supplies the selectors and values. The call operator then goes through its stages in
 * order: read, failing read, write, failing write, accessor pointed at nothing, container
 * released. The stages share one container and one accessor, so recorded calls and planned
 * failures are cleared between them. A row without a setter skips the write checks.
 */
#pragma once

// The checks behind testkit::PropertyRowCheckOf (see PropertyTableRows.h).

#include <gtest/gtest.h>

#include <memory>

#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>
#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/testing/gtest/PropertyTableRows.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace testkit {

// Per value type: the container messages it must use, a value the container
// answers with, the value the getter must make of it, and a value to write.
template <class ValueType>
struct PropertyValueSamples;

// The sample's answer is held as a DataValue while the expected value has the row's own type, so
// the two may be written differently. An argument with commas inside braces needs parentheses
// around it, as the string array samples have, because the preprocessor splits arguments at commas
// that braces alone do not protect.
#define VX_PROPERTY_VALUE_SAMPLES(Name, read, write, answerValue, readValue, writtenValue) \
    template <>                                                                            \
    struct PropertyValueSamples<VXDataPropertyValues::Name> {                              \
        using Value = VXDataPropertyValues::Name::Value;                                   \
        static constexpr const char* readSelector = read;                                  \
        static constexpr const char* writeSelector = write;                                \
        static DataValue answer() { return answerValue; }                                  \
        static Value expectedRead() { return readValue; }                                  \
        static Value written() { return writtenValue; }                                    \
    };

// Booleans and numbers are answered as boxed numbers of another kind than
// the one read, so that the typed read's conversion is exercised too.
VX_PROPERTY_VALUE_SAMPLES(String, "stringForKey:error:", "setString:forKey:error:", std::string("answer"), "answer",
                          "written")
VX_PROPERTY_VALUE_SAMPLES(Bool, "boolNumberForKey:error:", "setBool:forKey:error:", platform::Number(std::int64_t{2}),
                          true, true)
VX_PROPERTY_VALUE_SAMPLES(Int32,
                          "int32NumberForKey:error:", "setInt32:forKey:error:", platform::Number(std::int64_t{-7}), -7,
                          2'000'000'000)
VX_PROPERTY_VALUE_SAMPLES(Int64, "int64NumberForKey:error:", "setInt64:forKey:error:",
                          platform::Number(std::int64_t{5'000'000'000}), 5'000'000'000, -5'000'000'000)
VX_PROPERTY_VALUE_SAMPLES(Double,
                          "doubleNumberForKey:error:", "setDouble:forKey:error:", platform::Number(std::int64_t{3}),
                          3.0, 10.5)
VX_PROPERTY_VALUE_SAMPLES(UUID, "uuidForKey:error:", "setUUID:forKey:error:",
                          *platform::UUID::fromString("0F4A2C1E-6B3D-4E8F-9A7C-1D2E3F405162"),
                          *platform::UUID::fromString("0F4A2C1E-6B3D-4E8F-9A7C-1D2E3F405162"),
                          *platform::UUID::fromString("A1B2C3D4-E5F6-4718-8293-A4B5C6D7E8F9"))
VX_PROPERTY_VALUE_SAMPLES(Date, "dateForKey:error:", "setDate:forKey:error:",
                          platform::Date::fromTimeIntervalSince1970(1'000'000'000.5),
                          platform::Date::fromTimeIntervalSince1970(1'000'000'000.5),
                          platform::Date::fromTimeIntervalSince1970(-86'400))
VX_PROPERTY_VALUE_SAMPLES(StringArray, "stringArrayForKey:error:", "setStringArray:forKey:error:",
                          (std::vector<std::string>{"first", "second"}), (std::vector<std::string>{"first", "second"}),
                          (std::vector<std::string>{}))
VX_PROPERTY_VALUE_SAMPLES(Data, "dataForKey:error:", "setData:forKey:error:", platform::Data::fromString("bytes"),
                          platform::Data::fromString("bytes"), platform::Data())

#undef VX_PROPERTY_VALUE_SAMPLES

// The error that `operation` raised, or null when it raised nothing.
template <class Operation>
platform::ErrorPtr raisedError(Operation&& operation) {
    // Just the platform's own exception is turned into a value. Another exception type passes
    // through and fails the running test, so it cannot be mistaken for "no error".
    try {
        operation();
    } catch (const platform::ErrorException& raised) {
        return raised.error();
    }
    return nullptr;
}

// Expects the key the row should pass on; the same key is used to prepare answers and failures, so
// a row that asks for another key fails the read check.
template <class ValueType>
void PropertyRowCheckOf<ValueType>::operator()(const std::string& key) const {
    using Samples = PropertyValueSamples<ValueType>;
    auto container = std::make_shared<RecordingDataContainer>();
    auto accessor = make(container);
    const auto hostError = platform::Error::make("Host", 7, "the host says no");
    // The accessor is captured by reference, so both lambdas follow the later changes of its
    // container. Getter and setter are copied in under their own names, which keeps the lambdas
    // free of the check object itself.
    auto get = [&accessor, getter = getter] { return getter(*accessor); };
    auto set = [&accessor, setter = setter] { setter(*accessor, Samples::written()); };

    // For an Int32 row the container answers a boxed 64-bit -7, the getter must return -7, and the
    // call list must be exactly one "int32NumberForKey:error:" with this key.
    container->setValue(key, Samples::answer());
    EXPECT_EQ(get(), Samples::expectedRead());
    // Comparing the whole list also catches a getter that sends an extra message or falls back on
    // an untyped read.
    EXPECT_EQ(container->calls(), (std::vector<DataContainerCall>{{Samples::readSelector, key, {}, {}}}));

    // An error given by the container has to come out of the getter as it is. A failure without an
    // error must still raise something, and then a generic error is expected.
    container->failReads(key, hostError);
    EXPECT_EQ(raisedError(get), hostError);
    container->failReads(key, nullptr);
    EXPECT_TRUE(VXGenericError::matches(raisedError(get)));
    container->clearFailures();

    // The setter is empty for a row that can just be read; calling it would throw
    // std::bad_function_call if it is a std::function, so each use is guarded.
    if (setter) {
        // The reads above were recorded too, so the list is emptied before the exact comparison
        // below.
        container->clearCalls();
        set();
        EXPECT_EQ(container->calls(),
                  (std::vector<DataContainerCall>{{Samples::writeSelector, key, DataValue(Samples::written()), {}}}));
        // The same two failures as for reading: with an error from the host, then without one.
        container->failWrites(key, hostError);
        EXPECT_EQ(raisedError(set), hostError);
        container->failWrites(key, nullptr);
        EXPECT_TRUE(VXGenericError::matches(raisedError(set)));
        container->clearFailures();
    }

    auto raisesNil = [](auto operation) {
        return platform::isError(raisedError(operation), VXDataPropertyAccessorErrors::dataContainerNilError);
    };
    // Pointed at nothing: nothing reaches the container.
    container->clearCalls();
    // The container itself is still alive here, which is what lets its call list be checked for
    // silence afterwards.
    accessor->setDataContainer(nullptr);
    EXPECT_TRUE(raisesNil(get));
    if (setter) {
        EXPECT_TRUE(raisesNil(set));
    }
    EXPECT_TRUE(container->calls().empty());

    // Released by the host.
    accessor->setDataContainer(container);
    // This drops the test's own reference. The checks below hold just when the accessor does not
    // keep the container alive, so an accessor that owned it would fail here. The local pointer is
    // empty from now on and must not be used to look at calls.
    container.reset();
    EXPECT_TRUE(raisesNil(get));
    if (setter) {
        EXPECT_TRUE(raisesNil(set));
    }
}

}  // namespace testkit
