/*
 * Checks how exceptions thrown inside a block are turned into error objects. The catcher runs the
 * block, returns true if it finished, and otherwise returns false and fills the caller's error
 * slot. The bridge does the same conversion but raises the error instead of storing it. Errors
 * that were already raised as such, and thrown values that are not exceptions, pass through both
 * untouched or are left to the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <OrvexSDKKit/runtime/exceptions/VXExceptionCatcher.h>

namespace storage {
// It sits in a named namespace so that its qualified name is predictable; the expected error
// domain is exactly "storage::DiskFull".
struct DiskFull : std::runtime_error {
    DiskFull() : std::runtime_error("no space left") {}
};
}  // namespace storage

namespace {

TEST(VXExceptionCatcher, PlatformExceptionBecomesAnErrorNamedAfterIt) {
    // The entry must arrive in the error unchanged and alone, which the size check of 1 below
    // confirms.
    platform::Error::UserInfo info{{"NSFilePath", std::string("/tmp/x")}};
    platform::ErrorPtr error;
    bool finished = VXExceptionCatcher::catch_(
        [&] { throw platform::Exception("NSFileHandleOperationException", "Bad file descriptor", info); }, &error);
    EXPECT_FALSE(finished);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "NSFileHandleOperationException");
    EXPECT_EQ(error->code(), 0);
    ASSERT_EQ(error->userInfo().size(), 1u);
    EXPECT_EQ(error->stringValue("NSFilePath"), "/tmp/x");
    // The reason stays with the exception.
    EXPECT_EQ(error->stringValue(platform::Error::localizedDescriptionKey), std::nullopt);
}

TEST(VXExceptionCatcher, CppExceptionsAreNamedByTheirType) {
    // The name comes from the type actually thrown: DiskFull is reported as itself, not as its
    // base std::runtime_error. In the last case the library throws, not the test, because index 1
    // is beyond an empty string.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { throw std::out_of_range("index 3"); }, "std::out_of_range"},
        {[] { throw storage::DiskFull(); }, "storage::DiskFull"},
        {[] { std::string().at(1); }, "std::out_of_range"},
    };
    for (const auto& [block, name] : cases) {
        platform::ErrorPtr error;
        EXPECT_FALSE(VXExceptionCatcher::catch_(block, &error));
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->domain(), name);
        EXPECT_EQ(error->code(), 0);
        EXPECT_TRUE(error->userInfo().empty());
    }
}

TEST(VXExceptionCatcher, FinishedBlockLeavesTheSlotAlone) {
    // The slot starts with a known object, so the test would notice if success overwrote it, even
    // with null.
    auto sentinel = platform::Error::make("sentinel", 7);
    platform::ErrorPtr error = sentinel;
    int ran = 0;
    EXPECT_TRUE(VXExceptionCatcher::catch_([&] { ++ran; }, &error));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(error, sentinel);
}

TEST(VXExceptionCatcher, NoSlotIsFine) {
    // The caller may pass null when only the outcome matters; the false result still tells that
    // the block threw.
    EXPECT_FALSE(VXExceptionCatcher::catch_([] { throw platform::Exception("N", "r"); }, nullptr));
}

TEST(VXExceptionCatcher, RaisedErrorsAndNonExceptionsPassOnUnchanged) {
    auto raised = platform::Error::make("Framework", 4, "framework failure");
    try {
        VXExceptionCatcher::catch_([&] { platform::raise(raised); }, nullptr);
        // Reached only if the catcher returned normally, which would mean that the raised error
        // was lost.
        ADD_FAILURE() << "the error was swallowed";
    } catch (const platform::ErrorException& passed) {
        // Pointer equality shows that the very same error object arrives, not a converted copy.
        EXPECT_EQ(passed.error(), raised);
    }
    // An int is no exception type, so there is no conversion for it and the caller sees the
    // original value's type.
    EXPECT_THROW(VXExceptionCatcher::catch_([] { throw 42; }, nullptr), int);
}

TEST(VXExceptionBridge, RaisesTheConvertedErrorAndReturnsOtherwise) {
    EXPECT_NO_THROW(VXExceptionBridge::catch_([] {}));
    try {
        // There is no slot and no result to inspect here, so the converted error can reach the
        // caller only by being raised.
        VXExceptionBridge::catch_([] { throw platform::Exception("NSRangeException", "out of bounds"); });
        ADD_FAILURE() << "nothing was raised";
    } catch (const platform::ErrorException& raised) {
        EXPECT_EQ(raised.error()->domain(), "NSRangeException");
        EXPECT_EQ(raised.error()->code(), 0);
    }
}

}  // namespace
