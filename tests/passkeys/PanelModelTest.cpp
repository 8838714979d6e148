/*
 * Checks the panel model by itself, with no view and no clock: its resting values, which fields
 * stay quiet on an equal assignment, what reset restores, and how panels and form settings report
 * and compare. No test shares a model with another, so they can run in any order. The kind check
 * is a table whose rows pair a factory for a panel with the kind that panel must report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using Model = FidoUI::PanelModel;
using Panel = Model::Panel;
using Kind = Model::PanelKind;

// These five resting values are also what the reset test below expects, so a changed default has
// to change both tests. An empty submittingForm means that no form is marked as being submitted.
TEST(PanelModelTest, AFreshModelRestsHiddenOnProcessing) {
    Model model;
    EXPECT_FALSE(model.isPresented.get());
    EXPECT_EQ(model.panel->kind(), Kind::processing);
    EXPECT_EQ(model.operation.get(), Model::Operation::registration);
    EXPECT_EQ(model.serviceName.get(), "");
    EXPECT_EQ(model.submittingForm.get(), std::nullopt);
}

// The four plain fields stay silent when they are given the value they already hold, while panel
// notifies on each assignment. Code that sets panel must therefore expect its observers to run
// even when nothing visible differs.
TEST(PanelModelTest, SameValuesNotifyOnlyForThePanel) {
    Model model;
    // Set before the observers are attached, so the counter sees only the repeated assignments
    // below. The operation and submittingForm assignments repeat the defaults and need no
    // preparation.
    model.isPresented = true;
    model.serviceName = "example.com";
    int changes = 0;
    // All four observers share one counter, so a notification from just one of the fields is
    // enough to fail the test.
    auto presented = model.isPresented.observe([&] { ++changes; });
    auto name = model.serviceName.observe([&] { ++changes; });
    auto operation = model.operation.observe([&] { ++changes; });
    auto submitting = model.submittingForm.observe([&] { ++changes; });
    model.isPresented = true;
    model.serviceName = "example.com";
    model.operation = Model::Operation::registration;
    model.submittingForm = std::nullopt;
    EXPECT_EQ(changes, 0);

    int panelChanges = 0;
    auto panel = model.panel.observe([&] { ++panelChanges; });
    // The model already rests on Processing, so even the first assignment brings no new kind; both
    // count all the same, which gives 2.
    model.panel = Panel::Processing{};
    model.panel = Panel::Processing{};
    EXPECT_EQ(panelChanges, 2);
}

// Each field is first moved off its default, so one that reset forgot would keep its test value
// and fail here. A field added to the model needs a line in both halves of this test.
TEST(PanelModelTest, ResetPutsEveryFieldBack) {
    Model model;
    model.isPresented = true;
    model.panel = Panel::Touch{[] {}};
    model.operation = Model::Operation::authentication;
    model.serviceName = "example.com";
    model.submittingForm = Kind::pin;
    model.reset();
    EXPECT_FALSE(model.isPresented.get());
    EXPECT_EQ(model.panel->kind(), Kind::processing);
    EXPECT_EQ(model.operation.get(), Model::Operation::registration);
    EXPECT_EQ(model.serviceName.get(), "");
    EXPECT_EQ(model.submittingForm.get(), std::nullopt);
}

// The row holds a factory instead of a finished panel, so the panel is built inside the test that
// checks it. PrintTo makes a failure show the label.
struct KindCase {
    std::string label;
    std::function<Panel()> make;
    Kind kind;
    friend void PrintTo(const KindCase& row, std::ostream* out) { *out << row.label; }
};

class PanelKindTest : public ::testing::TestWithParam<KindCase> {};

// A mapping that swapped two alternatives, say pin and createPIN, would fail both of their rows.
TEST_P(PanelKindTest, EveryCaseHasTheKindOfItsName) { EXPECT_EQ(GetParam().make().kind(), GetParam().kind); }

// The rows only build a panel and read its kind, so this callback is never called.
const auto none = [] {};

// The rows are written out by hand, so a new kind of panel goes unchecked until it gets one. The
// labels become test names and must be unique, using only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelKindTest,
    ::testing::Values(KindCase{"waitingForKey", [] { return Panel(Panel::WaitingForKey{}); }, Kind::waitingForKey},
                      KindCase{"processing", [] { return Panel(Panel::Processing{}); }, Kind::processing},
                      KindCase{"touch", [] { return Panel(Panel::Touch{none}); }, Kind::touch},
                      KindCase{"pin",
                               [] {
                                   return Panel(Panel::PIN{{}, [](std::string) {}, none});
                               },
                               Kind::pin},
                      KindCase{"createPIN",
                               [] {
                                   return Panel(Panel::CreatePIN{{}, [](std::string) {}, none});
                               },
                               Kind::createPIN},
                      KindCase{"changePIN",
                               [] {
                                   // This form's submit callback takes two strings, the current
                                   // PIN and then the new one; the other two PIN forms pass one.
                                   return Panel(Panel::ChangePIN{{}, [](std::string, std::string) {}, none});
                               },
                               Kind::changePIN},
                      KindCase{"pinCreated", [] { return Panel(Panel::PINCreated{none}); }, Kind::pinCreated},
                      KindCase{"pinChanged", [] { return Panel(Panel::PINChanged{none}); }, Kind::pinChanged},
                      KindCase{"fingerprint",
                               [] {
                                   return Panel(Panel::Fingerprint{none, std::nullopt});
                               },
                               Kind::fingerprint},
                      KindCase{"fingerprintRetry",
                               [] {
                                   return Panel(Panel::FingerprintRetry{"", 2, none, none, none});
                               },
                               Kind::fingerprintRetry},
                      KindCase{"fingerprintLocked",
                               [] {
                                   return Panel(Panel::FingerprintLocked{none, none});
                               },
                               Kind::fingerprintLocked},
                      KindCase{"credentialPicker",
                               [] {
                                   return Panel(Panel::CredentialPicker{{}, [](std::size_t) {}, none});
                               },
                               Kind::credentialPicker},
                      KindCase{"error",
                               [] {
                                   // The empty second value is the retry action: this error can
                                   // only be dismissed.
                                   return Panel(Panel::Error{FidoUI::ErrorInfo::cancelled(), std::nullopt, none});
                               },
                               Kind::error},
                      KindCase{"success",
                               [] {
                                   return Panel(Panel::Success{Model::Operation::authentication, true, none});
                               },
                               Kind::success}),
    testkit::NamedBy<&KindCase::label>());

// Each unequal pair differs in a single field, so an equality that skipped that field would take
// the two for equal.
TEST(PanelModelTest, ConfigurationsAndCredentialsCompareEveryField) {
    Model::PINConfig prefilled{4, std::nullopt, std::nullopt, "1234"};
    Model::PINConfig empty{4, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_NE(prefilled, empty);
    // Pins down the defaults as well: a PINConfig built from nothing has 4 as its first value and
    // leaves the other three empty.
    EXPECT_EQ(empty, (Model::PINConfig{}));
    EXPECT_NE((Model::CreatePINConfig{4, "weak"}), (Model::CreatePINConfig{4, std::nullopt}));
    EXPECT_NE((Model::ChangePINConfig{4, std::nullopt}), (Model::ChangePINConfig{6, std::nullopt}));

    // Both credentials carry the same id bytes and differ only in the last field. Equality
    // therefore does not answer whether two values stand for the same passkey; comparing id does.
    Model::Credential named{{1, 2}, "alice", "Alice"};
    Model::Credential unnamed{{1, 2}, "alice", std::nullopt};
    EXPECT_NE(named, unnamed);
    EXPECT_EQ(named.id, unnamed.id);
}

}  // namespace
