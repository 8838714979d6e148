/*
 * Checks how a key client error becomes the text, icon, severity and retry flag that the user
 * sees. A hand-written table holds the expected row for each error kind, and a parameterized test
 * compares every row with what ErrorInfo builds from that kind. The remaining tests cover what the
 * table can't express: data carried by an error, the named shortcuts, equality, error codes, and
 * the host application's own wording. That last part replaces the process-wide main bundle, so
 * those tests restore it when they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/passkeys/ceremony/ErrorInfo.h>
#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>

#include <OrvexSDKKit/testing/TemporaryBundle.h>

namespace {

using platform::fido::KeyClientError;
using Kind = KeyClientError::Kind;
using Severity = FidoUI::ErrorInfo::Severity;

// One expected table entry, keyed by the error kind. The title labels the row in failure output.
struct Row {
    Kind kind;
    std::string title;
    std::string message;
    std::string icon;
    Severity severity;
    bool retry;
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.title; }
};

// Rows must stand in the order of the Kind values, with one for each kind, because a test below
// uses the index as the value. A new kind therefore needs its row at the matching position, not
// just at the end of the list.
const Row rows[] = {
    {Kind::invalidRequest, "Invalid Request", "The website made a request this VavaViv can't satisfy.",
     "exclamationmark.triangle.fill", Severity::critical, true},
    {Kind::unsupportedAlgorithm, "Not Supported", "This VavaViv doesn't support the required cryptographic algorithm.",
     "xmark.shield.fill", Severity::warning, true},
    {Kind::credentialExcluded, "Already Registered", "This VavaViv is already registered with this website.",
     "person.fill.checkmark", Severity::warning, false},
    {Kind::cancelled, "Cancelled", "The operation was cancelled.", "xmark.circle.fill", Severity::info, false},
    {Kind::timeout, "Operation Timed Out", "The operation took too long. Please try again.", "clock.badge.xmark.fill",
     Severity::info, true},
    {Kind::pinRejected, "Incorrect PIN", "The PIN you entered is incorrect.", "xmark.circle.fill", Severity::warning,
     true},
    {Kind::uvRejected, "Verification Failed", "Fingerprint verification failed. Please try again or use your PIN.",
     "touchid", Severity::warning, true},
    {Kind::uvBlocked, "Fingerprint Sensor Locked",
     "Fingerprint verification is blocked on this VavaViv. Remove and reinsert the key, or reset it, to try again.",
     "touchid", Severity::critical, false},
    {Kind::pinBlocked, "VavaViv Locked", "Too many incorrect PIN attempts. Your VavaViv is locked and must be reset.",
     "lock.slash.fill", Severity::critical, false},
    {Kind::pinAuthBlocked, "Temporarily Locked",
     "Too many incorrect attempts. Remove and reinsert your VavaViv to try again.", "lock.slash.fill",
     Severity::critical, false},
    {Kind::pinNotSet, "PIN Not Set", "This VavaViv doesn't have a PIN configured. Please set up a PIN first.",
     "lock.open.fill", Severity::warning, true},
    {Kind::pinComplexity, "PIN Not Accepted",
     "The PIN doesn't meet your VavaViv's complexity requirements. Try a stronger PIN.",
     "lock.trianglebadge.exclamationmark.fill", Severity::warning, true},
    {Kind::forcePinChange, "PIN Change Required", "Your VavaViv requires a PIN change before it can be used.",
     "key.rotate", Severity::warning, true},
    {Kind::pinTokenExpired, "Session Expired", "Your session has expired. Please try again.", "clock.badge.xmark.fill",
     Severity::info, true},
    {Kind::notSupported, "Not Supported", "This VavaViv doesn't support the requested operation.", "xmark.shield.fill",
     Severity::warning, true},
    {Kind::storageFull, "Storage Full", "Your VavaViv's storage is full. Remove some passkeys to add new ones.",
     "externaldrive.badge.xmark", Severity::critical, false},
    {Kind::noCredentials, "No Passkeys Found", "There are no passkeys registered on this VavaViv for this website.",
     "person.crop.circle.badge.questionmark.fill", Severity::warning, false},
    {Kind::authenticatorNotAvailable, "Key Disconnected",
     "The VavaViv was disconnected. Please reconnect and try again.", "cable.connector", Severity::warning, true},
    {Kind::ctapError, "VavaViv Error", "The VavaViv reported an error. Please try again.",
     "exclamationmark.triangle.fill", Severity::critical, true},
    {Kind::internalError, "Internal Error", "An unexpected error occurred. Please try again.",
     "exclamationmark.triangle.fill", Severity::critical, true},
};

class ErrorTableRowTest : public ::testing::TestWithParam<Row> {};

TEST_P(ErrorTableRowTest, TitleMessageIconSeverityAndRetry) {
    const Row& row = GetParam();
    FidoUI::ErrorInfo info{KeyClientError(row.kind)};
    // Building the expected info from the row and comparing it whole means that a difference in
    // the retry flag fails as well as one in the texts.
    EXPECT_EQ(info, FidoUI::ErrorInfo(row.title, row.message, row.icon, row.severity, row.retry));
    // The whole ceremony error says the same through its description.
    EXPECT_EQ(FidoUI::Error::webAuthn(KeyClientError(row.kind)).errorDescription(), row.message);
}

// Test names come from the kind, since GoogleTest requires unique names without spaces. Titles
// would not do: "Not Supported" stands in two rows.
INSTANTIATE_TEST_SUITE_P(EveryKind, ErrorTableRowTest, ::testing::ValuesIn(rows), [](const auto& info) {
    return std::string(platform::fido::keyClientErrorKindName(info.param.kind));
});

TEST(ErrorTable, CoversEveryKindInOrder) {
    // An ASSERT, because the loop below indexes rows up to kindCount and would read past the end
    // of a table that is too short.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(KeyClientError::kindCount));
    for (int i = 0; i < KeyClientError::kindCount; ++i) EXPECT_EQ(static_cast<int>(rows[i].kind), i);
}

TEST(ErrorTable, DataCarriedByTheErrorPlaysNoPart) {
    // The status code, the retry count and the detail text inside an error change nothing in the
    // info. A rejected PIN with 2 retries left reads the same as one without a count; the count is
    // worded elsewhere, by the PIN panel.
    EXPECT_EQ(FidoUI::ErrorInfo(KeyClientError::ctapError(0x2E)), FidoUI::ErrorInfo(KeyClientError(Kind::ctapError)));
    EXPECT_EQ(FidoUI::ErrorInfo(KeyClientError::pinRejected(2)), FidoUI::ErrorInfo(KeyClientError(Kind::pinRejected)));
    EXPECT_EQ(FidoUI::ErrorInfo(KeyClientError::internalError("Setup failed: x")),
              FidoUI::ErrorInfo(KeyClientError(Kind::internalError)));
}

TEST(ErrorTable, NamedRowsAreTheRowsOfTheirKinds) {
    // The shortcuts must stay equal to the rows of their kinds, so that a caller may use either
    // way to get the same panel.
    EXPECT_EQ(FidoUI::ErrorInfo::cancelled(), FidoUI::ErrorInfo(KeyClientError(Kind::cancelled)));
    EXPECT_EQ(FidoUI::ErrorInfo::uvBlocked(), FidoUI::ErrorInfo(KeyClientError(Kind::uvBlocked)));
    EXPECT_EQ(FidoUI::ErrorInfo::noCredentials(), FidoUI::ErrorInfo(KeyClientError(Kind::noCredentials)));
}

TEST(ErrorTable, InfosDifferingOnlyInRetryAreNotEqual) {
    auto info = FidoUI::ErrorInfo::cancelled();
    auto retryable = info;
    // Only this one field differs between the two. If equality ignored it, the row test would pass
    // even with a wrong retry flag.
    retryable.isRetryable = true;
    EXPECT_NE(info, retryable);
}

TEST(ErrorTable, CancelledErrorAndCancelledClientErrorReadTheSame) {
    EXPECT_EQ(FidoUI::Error::cancelled().errorDescription(), "The operation was cancelled.");
    EXPECT_EQ(FidoUI::Error::webAuthn(KeyClientError(Kind::cancelled)).errorDescription(),
              "The operation was cancelled.");
    // Both cancellations read alike but stay distinct as platform errors: the plain one has code
    // 1, while an error wrapping a key client error has code 0, shown here with a timeout.
    auto error = FidoUI::Error::cancelled().error();
    EXPECT_EQ(error->domain(), "OrvexSDKKit.FidoUI.Error");
    EXPECT_EQ(error->code(), 1);
    EXPECT_EQ(FidoUI::Error::webAuthn(KeyClientError(Kind::timeout)).error()->code(), 0);
}

// The host application's main bundle, replaced for one test.
class MainBundleOverride {
public:
    // The old main bundle is saved in the initializer, before the body replaces it; afterwards it
    // could no longer be fetched.
    explicit MainBundleOverride(platform::BundlePtr bundle) : previous_(platform::Bundle::main()) {
        platform::Bundle::setMain(std::move(bundle));
    }
    // Restoring in the destructor also covers a test that leaves early, so later tests don't
    // inherit the replaced bundle.
    ~MainBundleOverride() { platform::Bundle::setMain(previous_); }

private:
    platform::BundlePtr previous_;
};

TEST(ErrorTable, NoCredentialsNamesTheService) {
    // A bundle with no strings keeps the built-in English wording. It is declared before the
    // override, so the real main bundle is back in place before the temporary one goes away.
    testkit::TemporaryBundle empty;
    MainBundleOverride main(empty.bundle());
    auto named = FidoUI::ErrorInfo::noCredentials("example.com");
    EXPECT_EQ(named.message, "No passkeys for example.com exist on this VavaViv.");
    auto generic = FidoUI::ErrorInfo::noCredentials();
    EXPECT_EQ(generic.message, "There are no passkeys registered on this VavaViv for this website.");
    // The message is made equal on purpose: the comparison that follows then shows that naming the
    // service changes nothing else.
    named.message = generic.message;
    EXPECT_EQ(named, generic);
}

TEST(ErrorTable, MainBundleWordsTheNoCredentialsMessageOnly) {
    testkit::TemporaryBundle host;
    // The host translates four texts, but only the two messages about missing passkeys may take
    // effect. The title and the cancelled message are there to prove that they are ignored. The
    // host's pattern is looked up with its %@ still in place and filled afterwards, so "%@ has no
    // passkeys here." becomes "example.com has no passkeys here."
    host.write("en.lproj/Localizable.strings",
               "\"There are no passkeys registered on this VavaViv for this website.\" = \"Nothing here.\";\n"
               "\"No passkeys for %@ exist on this VavaViv.\" = \"%@ has no passkeys here.\";\n"
               "\"No Passkeys Found\" = \"Host title\";\n"
               "\"The operation was cancelled.\" = \"Host cancelled\";\n");
    MainBundleOverride main(host.bundle());
    auto generic = FidoUI::ErrorInfo(KeyClientError(Kind::noCredentials));
    EXPECT_EQ(generic.message, "Nothing here.");
    EXPECT_EQ(generic.title, "No Passkeys Found");
    EXPECT_EQ(FidoUI::ErrorInfo::noCredentials("example.com").message, "example.com has no passkeys here.");
    EXPECT_EQ(FidoUI::ErrorInfo::cancelled().message, "The operation was cancelled.");
}

}  // namespace
