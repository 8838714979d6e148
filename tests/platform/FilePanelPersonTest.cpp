// A person's choice in an open or save panel (from the desktop's file
// chooser): what the panel's settings forbid is refused and the panel runs on.

#include <gtest/gtest.h>

#include <optional>

#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using namespace platform;

namespace {

// One choice and its outcome: save picks a save panel over an open panel, and taken decides what
// the test expects at each step.
struct ChoiceCase {
    std::string label;
    bool save;
    std::vector<std::string> paths;
    bool taken;
};
// Lets a failure show the case's label in place of the struct's bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << choice.label; }

class PersonsChoice : public testkit::ApplicationTest, public testing::WithParamInterface<ChoiceCase> {};

}  // namespace

TEST_P(PersonsChoice, IsTakenOnlyWhenThePanelAllowsIt) {
    auto parent = create<Window>(Rect{0, 0, 400, 300});
    parent->makeKeyAndOrderFront();
    std::shared_ptr<SavePanel> panel;
    if (GetParam().save) {
        panel = create<SavePanel>();
    } else {
        auto open = create<OpenPanel>();
        // The type limit is put on the open panel alone, which is why the save case may name a
        // .json file.
        open->setAllowedContentTypes({*ContentType::typeWithFilenameExtension("txt")});
        panel = open;
    }
    // Stays empty until the sheet ends, which tells a panel still running from one that ended with
    // a code.
    std::optional<ModalResponse> ended;
    panel->beginSheetModalForWindow(parent, [&](ModalResponse code) { ended = code; });
    EXPECT_EQ(panel->personChooses(GetParam().paths), GetParam().taken);
    EXPECT_EQ(ended.has_value(), GetParam().taken);
    EXPECT_EQ(parent->attachedSheet() == panel, !GetParam().taken) << "a refused choice leaves the panel running";
    // After a refusal the sheet is still up, so cancelling ends it and gives the handler a code to
    // report.
    if (!GetParam().taken) panel->userCancels();
    EXPECT_EQ(ended, GetParam().taken ? ModalResponse::OK : ModalResponse::cancel);
}

// A save needs one path that names a file, so a trailing slash is refused. The open panel takes
// one .txt file; two are refused although both have the right type.
INSTANTIATE_TEST_SUITE_P(
    Choices, PersonsChoice,
    testing::Values(ChoiceCase{"save_to_one_file", true, {"/tmp/a.json"}, true},
                    ChoiceCase{"save_as_a_folder", true, {"/tmp/"}, false},
                    ChoiceCase{"save_to_two_places", true, {"/tmp/a", "/tmp/b"}, false},
                    ChoiceCase{"open_a_file_of_its_type", false, {"/tmp/a.txt"}, true},
                    ChoiceCase{"open_a_file_of_another_type", false, {"/tmp/a.png"}, false},
                    ChoiceCase{"open_two_files_in_a_single_choice_panel", false, {"/tmp/a.txt", "/tmp/b.txt"}, false},
                    ChoiceCase{"open_nothing", false, {}, false}),
    testkit::NamedBy<&ChoiceCase::label>());
