/*
 * Turns the kind of a key client error into the texts, icon, severity and retry flag of the error
 * panel, using one constant table. Most results go through rowOf, which picks the row, and build,
 * which localises its title and message. The missing-passkeys case takes its message from the main
 * bundle instead. The English texts serve as their own lookup keys, so rewording a row also
 * changes which translation is looked up.
 */
#include <OrvexSDKKit/passkeys/ceremony/ErrorInfo.h>

#include <array>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/text/StringFormat.h>

namespace {

using Kind = platform::fido::KeyClientError::Kind;
using Severity = FidoUI::ErrorInfo::Severity;

// The table is indexed by the kind's number, so a new kind needs its row at the same position. One
// row too many does not compile, but a missing one does and leaves null texts at the end. The
// texts are localised when an ErrorInfo is built, not here.
struct Row {
    // Not unique: two kinds share "Not Supported", so a title cannot identify a kind.
    const char* title;
    const char* message;
    const char* icon;
    Severity severity;
    // Independent of severity: "Invalid Request" is critical yet can be retried, while "Already
    // Registered" is a warning that cannot.
    bool retry;
};

// Short names that keep the severity column of the table narrow.
constexpr auto C = Severity::critical;
constexpr auto W = Severity::warning;
constexpr auto I = Severity::info;

// In the order of KeyClientError::Kind.
constexpr std::array<Row, platform::fido::KeyClientError::kindCount> rows = {{
    {"Invalid Request", "The website made a request this VavaViv can't satisfy.", "exclamationmark.triangle.fill", C,
     true},
    {"Not Supported", "This VavaViv doesn't support the required cryptographic algorithm.", "xmark.shield.fill", W,
     true},
    {"Already Registered", "This VavaViv is already registered with this website.", "person.fill.checkmark", W, false},
    {"Cancelled", "The operation was cancelled.", "xmark.circle.fill", I, false},
    {"Operation Timed Out", "The operation took too long. Please try again.", "clock.badge.xmark.fill", I, true},
    {"Incorrect PIN", "The PIN you entered is incorrect.", "xmark.circle.fill", W, true},
    {"Verification Failed", "Fingerprint verification failed. Please try again or use your PIN.", "touchid", W, true},
    {"Fingerprint Sensor Locked",
     "Fingerprint verification is blocked on this VavaViv. Remove and reinsert the key, or reset it, to try again.",
     "touchid", C, false},
    {"VavaViv Locked", "Too many incorrect PIN attempts. Your VavaViv is locked and must be reset.", "lock.slash.fill",
     C, false},
    {"Temporarily Locked", "Too many incorrect attempts. Remove and reinsert your VavaViv to try again.",
     "lock.slash.fill", C, false},
    {"PIN Not Set", "This VavaViv doesn't have a PIN configured. Please set up a PIN first.", "lock.open.fill", W,
     true},
    {"PIN Not Accepted", "The PIN doesn't meet your VavaViv's complexity requirements. Try a stronger PIN.",
     "lock.trianglebadge.exclamationmark.fill", W, true},
    {"PIN Change Required", "Your VavaViv requires a PIN change before it can be used.", "key.rotate", W, true},
    {"Session Expired", "Your session has expired. Please try again.", "clock.badge.xmark.fill", I, true},
    {"Not Supported", "This VavaViv doesn't support the requested operation.", "xmark.shield.fill", W, true},
    {"Storage Full", "Your VavaViv's storage is full. Remove some passkeys to add new ones.",
     "externaldrive.badge.xmark", C, false},
    {"No Passkeys Found", "There are no passkeys registered on this VavaViv for this website.",
     "person.crop.circle.badge.questionmark.fill", W, false},
    {"Key Disconnected", "The VavaViv was disconnected. Please reconnect and try again.", "cable.connector", W, true},
    {"VavaViv Error", "The VavaViv reported an error. Please try again.", "exclamationmark.triangle.fill", C, true},
    {"Internal Error", "An unexpected error occurred. Please try again.", "exclamationmark.triangle.fill", C, true},
}};

const Row& rowOf(Kind kind) {
    // A negative value would become a huge index, so the one comparison below covers both ends;
    // anything outside the table is shown as an internal error.
    auto index = static_cast<std::size_t>(kind);
    return rows.at(index < rows.size() ? index : static_cast<std::size_t>(Kind::internalError));
}

FidoUI::ErrorInfo build(const Row& row) {
    return FidoUI::ErrorInfo(VXVavaVivBundleHelper::localizedText(row.title),
                             VXVavaVivBundleHelper::localizedText(row.message), row.icon, row.severity, row.retry);
}

// The one text of the table that the host application may word its own way.
std::string mainBundleText(const std::string& key) {
    return platform::Bundle::main()->localizedString(key, key, "Localizable");
}

}  // namespace

FidoUI::ErrorInfo::ErrorInfo(std::string title, std::string message, std::string icon, Severity severity,
                             bool isRetryable)
    : title(std::move(title)),
      message(std::move(message)),
      icon(std::move(icon)),
      severity(severity),
      isRetryable(isRetryable) {}

// noCredentials is singled out because build would look its message up in the wrong bundle.
// Without a service name at hand, it gets the general wording.
FidoUI::ErrorInfo::ErrorInfo(const platform::fido::KeyClientError& clientError)
    : ErrorInfo(clientError.kind() == Kind::noCredentials ? noCredentials() : build(rowOf(clientError.kind()))) {}

// Equal to converting a client error of the same kind, for callers that have no such error to
// convert.
FidoUI::ErrorInfo FidoUI::ErrorInfo::cancelled() { return build(rowOf(Kind::cancelled)); }

FidoUI::ErrorInfo FidoUI::ErrorInfo::uvBlocked() { return build(rowOf(Kind::uvBlocked)); }

// The placeholder is filled after the lookup, so a translation can place the name where it likes:
// "example.com" gives "No passkeys for example.com exist on this VavaViv." An empty name still
// counts as given, so pass nullopt when there is none.
FidoUI::ErrorInfo FidoUI::ErrorInfo::noCredentials(const std::optional<std::string>& serviceName) {
    const Row& row = rowOf(Kind::noCredentials);
    std::string message = serviceName ? platform::formatString(
                                            mainBundleText("No passkeys for %@ exist on this VavaViv."), {*serviceName})
                                      : mainBundleText(row.message);
    // Only the message differs from build: the title still goes through the bundle helper, and the
    // rest comes from the row.
    return ErrorInfo(VXVavaVivBundleHelper::localizedText(row.title), std::move(message), row.icon, row.severity,
                     row.retry);
}
