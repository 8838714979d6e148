/*
 * Checks how the typed reads and writes of a data container turn host answers into values or
 * raised errors, using recording containers that log their calls and can be told to fail. A plain
 * read asks for a boxed value, converts it, and raises the host's error or a generic one on
 * failure. A read or write with a context goes through withinContext instead: the host gets an
 * action and decides whether, how often and on which container to run it. The tests set that
 * behaviour with onWithinContext before they make the call. Two tables of operations let several
 * of these tests put the reads and writes through the same rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/datamodel/VXDataStoreErrors.h>
#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using platform::ErrorPtr;
using testkit::RecordingDataContainer;

// Runs `body` and gives back the error it raised (null when it raised none).
template <class Body>
ErrorPtr raisedBy(Body body) {
    // Only the platform's error exception is turned into a result. Anything else passes through
    // and fails the test, so a null result means that the body ran to its end.
    try {
        body();
    } catch (const platform::ErrorException& raised) {
        return raised.error();
    }
    return nullptr;
}

TEST(VXDataContainerErrors, CarryTheirDomainCodeAndText) {
    struct Case {
        ErrorPtr error;
        std::string domain;
        std::int64_t code;
        std::string text;
    };
    // Codes count from 0 within a domain, so the store error and the unknown error both have code
    // 0 and are told apart by their domain.
    const Case cases[] = {
        {platform::errorFrom(VXDataContainerErrors::unknown), "OrvexSDKKit.VXDataContainerErrors", 0, "Unknown error"},
        {platform::errorFrom(VXDataContainerErrors::valueNilError), "OrvexSDKKit.VXDataContainerErrors", 1,
         "The value for the specified key was nil"},
        {platform::errorFrom(VXDataContainerErrors::valueConversionError), "OrvexSDKKit.VXDataContainerErrors", 2,
         "Failed to convert the value to the specified type"},
        {platform::errorFrom(VXDataStoreErrors::dataContainerNotFoundError), "OrvexSDKKit.VXDataStoreErrors", 0,
         "dataContainer was not found"},
    };
    for (const auto& c : cases) {
        // Adds the text of the current case to a failure message, since the checks in the loop
        // look alike.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.error->domain(), c.domain);
        EXPECT_EQ(c.error->code(), c.code);
        EXPECT_EQ(c.error->localizedDescription(), c.text);
    }
}

TEST(VXGenericError, HasCodeZeroAndNoDescriptionOfItsOwn) {
    auto error = VXGenericError::make();
    EXPECT_EQ(error->code(), 0);
    // The description key has no value of its own in this error.
    EXPECT_FALSE(error->stringValue(platform::Error::localizedDescriptionKey));
    EXPECT_TRUE(VXGenericError::matches(error));
    // The unknown container error also has code 0, so a match on the code alone would wrongly
    // accept it.
    EXPECT_FALSE(VXGenericError::matches(platform::errorFrom(VXDataContainerErrors::unknown)));
}

class TypedReads : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so values, failures and logged calls do
    // not carry over.
    std::shared_ptr<RecordingDataContainer> container = std::make_shared<RecordingDataContainer>();
};

// One boxed number is read as four types. As a Boolean it is true unless it is zero. As an
// integer, a fraction is cut towards zero, so -2.75 gives -2.
TEST_F(TypedReads, ConvertTheBoxedNumberByTheNumberRule) {
    struct Case {
        const char* what;
        platform::Number answer;
        bool asBool;
        std::int32_t asInt32;
        std::int64_t asInt64;
        double asDouble;
    };
    // Integers and doubles leave the Int32 range differently. The integer 0x100000001 keeps its
    // low 32 bits and gives 1, while the double 1e300 is held at the largest value of the target
    // type. NaN counts as true but gives 0 as an integer.
    const Case cases[] = {
        {"zero", platform::Number(0), false, 0, 0, 0.0},
        {"two", platform::Number(2), true, 2, 2, 2.0},
        {"true", platform::Number(true), true, 1, 1, 1.0},
        {"a fraction", platform::Number(-2.75), true, -2, -2, -2.75},
        {"beyond Int32", platform::Number(std::int64_t{0x100000001}), true, 1, 0x100000001, 4294967297.0},
        {"a huge double", platform::Number(1e300), true, std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int64_t>::max(), 1e300},
        {"NaN", platform::Number(std::numeric_limits<double>::quiet_NaN()), true, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container->setValue("N", c.answer);
        EXPECT_EQ(container->boolFor("N"), c.asBool);
        EXPECT_EQ(container->int32For("N"), c.asInt32);
        EXPECT_EQ(container->int64For("N"), c.asInt64);
        // NaN is not equal to itself, so an equality check would fail even on the right answer.
        // The 0.0 in that row's last column is therefore not used.
        if (std::isnan(c.answer.doubleValue())) {
            EXPECT_TRUE(std::isnan(container->doubleFor("N")));
        } else {
            EXPECT_EQ(container->doubleFor("N"), c.asDouble);
        }
    }
}

// The log must hold four messages for four reads, so a read that asked twice or fell back on
// another type's message would fail. The results are ignored here.
TEST_F(TypedReads, SendExactlyTheBoxedNumberMessageOfTheirType) {
    container->setValue("Port", 22);
    container->boolFor("Port");
    container->int32For("Port");
    container->int64For("Port");
    container->doubleFor("Port");
    EXPECT_EQ(container->selectors(),
              (std::vector<std::string>{"boolNumberForKey:error:", "int32NumberForKey:error:",
                                        "int64NumberForKey:error:", "doubleNumberForKey:error:"}));
    for (const auto& call : container->calls()) EXPECT_EQ(call.key, "Port");
}

// The raised error must be the object the host gave, not a copy or a wrapper, so that the caller
// can still recognise it.
TEST_F(TypedReads, RaiseTheHostsVeryErrorObject) {
    auto hostError = platform::Error::make("Host", 42, "no port");
    container->failReads("Port", hostError);
    EXPECT_EQ(raisedBy([&] { container->int32For("Port"); }), hostError);
}

// The host may report failure and leave the error empty. The read must still raise something, or
// the caller would take the failure for a value.
TEST_F(TypedReads, RaiseTheGenericErrorWhenTheHostGivesNoError) {
    container->failReads("Port", nullptr);
    auto error = raisedBy([&] { container->boolFor("Port"); });
    // Stops the test on a null error, which is dereferenced below.
    ASSERT_TRUE(error);
    EXPECT_TRUE(VXGenericError::matches(error));
    EXPECT_EQ(error->code(), 0);
}

// A context read or write on a recording container, as one call.
struct ContextOperation {
    const char* name;
    // The results of the reads are dropped inside these functions. The tests that use them look at
    // the raised error and at the logged calls.
    std::function<void(VXDataContainer&, const VXDataContextPtr&)> run;
    // The message expected on the container that the host hands in. The receiver itself is
    // expected to get withinContext:action:error: only.
    const char* plainSelector;
    // What the container must hold under "K" for the read to succeed.
    testkit::DataValue stored = platform::Number(1);
};

// Entries that leave out the stored value get the number 1, which suits the Boolean and number
// reads. The others give a value of their own type, because a mistyped one would raise a
// conversion error and hide what the test is about.
const auto& contextReads() {
    static const std::vector<ContextOperation> operations = {
        {"string", [](auto& c, auto& x) { c.stringFor("K", x); }, "stringForKey:error:", std::string("s")},
        {"bool", [](auto& c, auto& x) { c.boolFor("K", x); }, "boolNumberForKey:error:"},
        {"int32", [](auto& c, auto& x) { c.int32For("K", x); }, "int32NumberForKey:error:"},
        {"int64", [](auto& c, auto& x) { c.int64For("K", x); }, "int64NumberForKey:error:"},
        {"double", [](auto& c, auto& x) { c.doubleFor("K", x); }, "doubleNumberForKey:error:"},
        {"uuid", [](auto& c, auto& x) { c.uuidFor("K", x); }, "uuidForKey:error:", platform::UUID::nil()},
        {"date", [](auto& c, auto& x) { c.dateFor("K", x); }, "dateForKey:error:", platform::Date()},
        {"stringArray", [](auto& c, auto& x) { c.stringArrayFor("K", x); },
         "stringArrayForKey:error:", std::vector<std::string>{}},
        {"data", [](auto& c, auto& x) { c.dataFor("K", x); }, "dataForKey:error:", platform::Data()},
    };
    return operations;
}

// The stored value is left at its default throughout, since a write does not depend on what is
// already under the key.
const auto& contextWrites() {
    static const std::vector<ContextOperation> operations = {
        {"string", [](auto& c, auto& x) { c.setStringFor("v", "K", x); }, "setString:forKey:error:"},
        {"bool", [](auto& c, auto& x) { c.setBoolFor(true, "K", x); }, "setBool:forKey:error:"},
        {"int32", [](auto& c, auto& x) { c.setInt32For(-7, "K", x); }, "setInt32:forKey:error:"},
        {"int64", [](auto& c, auto& x) { c.setInt64For(1LL << 40, "K", x); }, "setInt64:forKey:error:"},
        {"double", [](auto& c, auto& x) { c.setDoubleFor(0.5, "K", x); }, "setDouble:forKey:error:"},
        {"uuid", [](auto& c, auto& x) { c.setUUIDFor(platform::UUID::nil(), "K", x); }, "setUUID:forKey:error:"},
        {"date", [](auto& c, auto& x) { c.setDateFor(platform::Date(), "K", x); }, "setDate:forKey:error:"},
        {"stringArray", [](auto& c, auto& x) { c.setStringArrayFor({"a"}, "K", x); }, "setStringArray:forKey:error:"},
        {"data", [](auto& c, auto& x) { c.setDataFor(platform::Data::fromString("x"), "K", x); },
         "setData:forKey:error:"},
    };
    return operations;
}

class ContextScoped : public ::testing::Test {
protected:
    // The receiver is the container the caller addresses. The other one is what the host may hand
    // to the action, which lets a test see on which of the two the work was done.
    std::shared_ptr<RecordingDataContainer> receiver = std::make_shared<RecordingDataContainer>();
    std::shared_ptr<RecordingDataContainer> other = std::make_shared<RecordingDataContainer>();
    VXDataContextPtr context = std::make_shared<testkit::StubDataContext>(
        std::make_shared<VXDataContextType>("temporary"), "Because");
};

TEST_F(ContextScoped, ReadsAndWritesRunOnTheContainerTheHostHandsIn) {
    // Plays the host: it runs the action on the other container, and returning true reports
    // success.
    receiver->onWithinContext([this](const VXDataContextPtr&, const VXDataContainer::Action& action, ErrorPtr*) {
        action(other);
        return true;
    });
    // The braces copy both tables into a temporary list that lives until the loop ends, so the
    // inner references stay valid.
    for (const auto& operations : {contextReads(), contextWrites()}) {
        for (const auto& operation : operations) {
            SCOPED_TRACE(operation.name);
            // Both logs are emptied before each operation, so that the counts below belong to this
            // one alone. The setValue call that follows adds nothing to the log.
            receiver->clearCalls();
            other->clearCalls();
            other->setValue("K", operation.stored);
            EXPECT_EQ(raisedBy([&] { operation.run(*receiver, context); }), nullptr);
            // Stops the test when the count is wrong, because the next lines read the first entry.
            ASSERT_EQ(receiver->calls().size(), 1u);
            EXPECT_EQ(receiver->calls()[0].selector, "withinContext:action:error:");
            // The context must reach the host as the same object the caller passed.
            EXPECT_EQ(receiver->calls()[0].context, context);
            ASSERT_EQ(other->calls().size(), 1u);
            EXPECT_EQ(other->calls()[0].selector, operation.plainSelector);
            EXPECT_EQ(other->calls()[0].key, "K");
        }
    }
}

// No handler is set, and the values put on the receiver come back, so by default the recording
// container runs the action on itself. The number rule holds here too: 2.9 reads as 2 and as true.
TEST_F(ContextScoped, ReadsReturnTheValueReadInsideTheAction) {
    receiver->setValue("Name", "inside");
    receiver->setValue("Port", platform::Number(2.9));
    EXPECT_EQ(receiver->stringFor("Name", context), "inside");
    EXPECT_EQ(receiver->int32For("Port", context), 2);
    EXPECT_TRUE(receiver->boolFor("Port", context));
}

TEST_F(ContextScoped, WritesStoreTheValueTheyWereGiven) {
    // This number needs more than 32 bits, so a write that narrowed it on the way would store
    // something else.
    receiver->setInt64For(1LL << 40, "Size", context);
    receiver->setBoolFor(true, "Enabled", context);
    EXPECT_EQ(receiver->value("Size"), testkit::DataValue(std::int64_t{1} << 40));
    auto call = receiver->callsOf("setBool:forKey:error:").at(0);
    EXPECT_EQ(call.key, "Enabled");
    EXPECT_EQ(call.value, testkit::DataValue(true));
}

// The host's verdict comes last and wins. For the Int32 read the action has already obtained 5,
// but the false return means that this value is thrown away and the host's error is raised. The
// same holds for a write that has already been carried out.
TEST_F(ContextScoped, HostFailureRaisesTheHostsErrorEvenWhenTheActionRan) {
    auto hostError = platform::Error::make("Host", 3, "denied");
    receiver->setValue("K", platform::Number(5));
    receiver->onWithinContext([&](const VXDataContextPtr&, const VXDataContainer::Action& action, ErrorPtr* error) {
        action(receiver);
        platform::setError(error, hostError);
        return false;
    });
    for (const auto& operations : {contextReads(), contextWrites()}) {
        for (const auto& operation : operations) {
            SCOPED_TRACE(operation.name);
            EXPECT_EQ(raisedBy([&] { operation.run(*receiver, context); }), hostError);
        }
    }
}

TEST_F(ContextScoped, HostFailureWithoutAnErrorRaisesTheGenericError) {
    // Makes withinContext itself fail and leaves the error empty, so the generic error has to fill
    // in, as it does for plain reads.
    receiver->failMember("withinContext:action:error:", nullptr);
    for (const auto& operations : {contextReads(), contextWrites()}) {
        for (const auto& operation : operations) {
            SCOPED_TRACE(operation.name);
            EXPECT_TRUE(VXGenericError::matches(raisedBy([&] { operation.run(*receiver, context); })));
        }
    }
}

// The host reports success but never runs the action. A read then has no value to return and
// raises the unknown error. A write has nothing to return, so it ends quietly without having
// stored anything.
TEST_F(ContextScoped, ActionNeverRunReadsRaiseUnknownAndWritesReturn) {
    receiver->onWithinContext([](const VXDataContextPtr&, const VXDataContainer::Action&, ErrorPtr*) { return true; });
    for (const auto& operation : contextReads()) {
        SCOPED_TRACE(operation.name);
        auto error = raisedBy([&] { operation.run(*receiver, context); });
        EXPECT_TRUE(platform::isError(error, VXDataContainerErrors::unknown));
        EXPECT_EQ(error->localizedDescription(), "Unknown error");
    }
    for (const auto& operation : contextWrites()) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ(raisedBy([&] { operation.run(*receiver, context); }), nullptr);
    }
    EXPECT_FALSE(receiver->value("K"));
}

// The action is run twice, first with an error and then with the value 4. The error is raised
// although a later run succeeded, so a success does not clear an earlier failure.
TEST_F(ContextScoped, AnErrorOfAnyRunWinsOverAValueOfAnotherRun) {
    auto readError = platform::Error::make("Read", 9, "first run failed");
    auto failing = std::make_shared<RecordingDataContainer>();
    failing->failReads("K", readError);
    auto answering = std::make_shared<RecordingDataContainer>();
    answering->setValue("K", 4);
    receiver->onWithinContext([&](const VXDataContextPtr&, const VXDataContainer::Action& action, ErrorPtr*) {
        action(failing);
        action(answering);
        return true;
    });
    EXPECT_EQ(raisedBy([&] { receiver->int32For("K", context); }), readError);
    // The second run did ask its container: an error in one run does not stop the later ones.
    EXPECT_EQ(answering->callsOf("int32NumberForKey:error:").size(), 1u);
}

// Both runs fail, and the later error replaces the earlier one. The comparison is by object, so
// the error with code 1 would not pass.
TEST_F(ContextScoped, TheLastErrorOfSeveralRunsIsRaised) {
    auto first = std::make_shared<RecordingDataContainer>();
    auto second = std::make_shared<RecordingDataContainer>();
    auto secondError = platform::Error::make("Write", 2, "second");
    first->failWrites("K", platform::Error::make("Write", 1, "first"));
    second->failWrites("K", secondError);
    receiver->onWithinContext([&](const VXDataContextPtr&, const VXDataContainer::Action& action, ErrorPtr*) {
        action(first);
        action(second);
        return true;
    });
    EXPECT_EQ(raisedBy([&] { receiver->setStringFor("v", "K", context); }), secondError);
}

// A null container makes the run itself an error. That is why the write raises here, while a write
// whose action was never run returns quietly.
TEST_F(ContextScoped, AHostThatHandsInNothingGetsUnknownInsteadOfACrash) {
    receiver->onWithinContext([](const VXDataContextPtr&, const VXDataContainer::Action& action, ErrorPtr*) {
        action(nullptr);
        return true;
    });
    EXPECT_TRUE(
        platform::isError(raisedBy([&] { receiver->stringFor("K", context); }), VXDataContainerErrors::unknown));
    EXPECT_TRUE(platform::isError(raisedBy([&] { receiver->setStringFor("v", "K", context); }),
                                  VXDataContainerErrors::unknown));
}

TEST_F(ContextScoped, AnActionRunAfterTheCallReturnedIsHarmless) {
    VXDataContainer::Action kept;
    receiver->onWithinContext([&](const VXDataContextPtr&, const VXDataContainer::Action& action, ErrorPtr*) {
        // The host keeps a copy of the action beyond the call. Whatever the action writes its
        // result to must therefore be owned by the action, and not be a local variable of the read
        // that created it.
        kept = action;
        action(receiver);
        return true;
    });
    receiver->setValue("Name", "now");
    EXPECT_EQ(receiver->stringFor("Name", context), "now");
    kept(receiver);  // the caller's frame is gone; this must not touch it
    // One message came from the run inside the call and one from the late run, so the kept action
    // still does its read and its result goes nowhere.
    EXPECT_EQ(receiver->callsOf("stringForKey:error:").size(), 2u);
}

// Pins how the recording container fails, which the tests above build on: a missing key gives the
// nil error, and a string asked for as a number gives the conversion error. Both answer with an
// empty result and fill in the error passed by address.
TEST(RecordingDataContainer, AnswersMissingAndMistypedValuesWithTheContainerErrors) {
    RecordingDataContainer container;
    ErrorPtr error;
    EXPECT_FALSE(container.stringForKey("Missing", &error));
    EXPECT_TRUE(platform::isError(error, VXDataContainerErrors::valueNilError));
    container.setValue("Name", "text");
    EXPECT_FALSE(container.int32NumberForKey("Name", &error));
    EXPECT_TRUE(platform::isError(error, VXDataContainerErrors::valueConversionError));
}

// A known identifier gives back the very container that was added. An unknown one gives null
// together with the not-found error. An added container is also listed as a root.
TEST(RecordingDataStore, FindsItsContainersByIdentifier) {
    testkit::RecordingDataStore store;
    auto container = std::make_shared<RecordingDataContainer>();
    store.add(container);
    ErrorPtr error;
    EXPECT_EQ(store.dataContainerWithID(container->id(), &error), container);
    EXPECT_EQ(store.dataContainerWithID(platform::UUID(), &error), nullptr);
    EXPECT_TRUE(platform::isError(error, VXDataStoreErrors::dataContainerNotFoundError));
    EXPECT_EQ(store.rootDataContainersWithError(&error)->size(), 1u);
}

}  // namespace
