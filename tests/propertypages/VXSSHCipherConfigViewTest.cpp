/*
 * Tests the outline in which a user switches ciphers on and off, reorders them inside their
 * category by dragging, and resets a category. The fixture puts the controller's view into a
 * window and gives it two categories; the tests then click, drag or call the controller, and
 * compare both the cipher objects and the cells that show them. A dragged row travels on a
 * pasteboard as two indexes in text form, so drops can also be tried with text that no row
 * produced. Further tests cover tooltips, validation, localized texts and cells of the wrong kind.
 */
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherConfigViewController.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherTableCellViews.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

using platform::Event;
using platform::ObjectPtr;
using platform::Rect;
using testing::Return;
using Controller = VXSSHCipherConfigViewController;

VXSSHCipherPtr cipher(const std::string& identifier, bool secure = true, bool supported = true) {
    return platform::create<VXSSHCipher>(identifier, identifier + " name", secure, supported);
}

std::vector<std::string> identifiers(const VXSSHCipherCategory& category) {
    std::vector<std::string> result;
    for (const auto& c : category.ciphers()) result.push_back(c->identifier());
    return result;
}

class Refusals : public VXSSHCipherConfigViewControllerDelegate {
public:
    // Called when a switch-off is turned down because it would leave the category without an
    // enabled cipher.
    MOCK_METHOD(void, cipherConfigViewControllerDidPreventDisableOfCipher,
                (VXSSHCipherConfigViewController&, const VXSSHCipherPtr&, const VXSSHCipherCategoryPtr&), (override));
};

// Two categories, [a, b, c] and [d, e], in the controller's view inside a
// window.
class CipherConfig : public testkit::ApplicationTest {
protected:
    // The view is asked for before outlineView, and the delegate is in place before any cipher is
    // shown. A failed ASSERT in SetUp keeps the test body from running, so tests may use outline
    // unchecked.
    void SetUp() override {
        window->makeKeyAndOrderFront();
        controller->setDelegate(refusals);
        window->contentView()->addSubview(controller->view());
        controller->setCiphers({kex, mac});
        outline = controller->outlineView();
        ASSERT_NE(outline, nullptr);
    }

    std::int64_t rowOf(const ObjectPtr& item) const { return outline->rowForItem(item); }
    // Finds the box through the row the cipher has now. Tests ask again after a change rather than
    // rely on an older box, since moves and resets can change what a row shows. Gives null if the
    // row holds another kind of cell.
    std::shared_ptr<platform::Button> checkBoxOf(const VXSSHCipherPtr& c) const {
        auto cell = std::dynamic_pointer_cast<VXSSHCipherTableCellView>(outline->viewAtRow(rowOf(c)));
        return cell ? cell->checkBox() : nullptr;
    }
    std::shared_ptr<platform::Button> resetOf(const VXSSHCipherCategoryPtr& category) const {
        auto cell = std::dynamic_pointer_cast<VXSSHCipherCategoryTableCellView>(outline->viewAtRow(rowOf(category)));
        return cell ? cell->buttonReset() : nullptr;
    }
    // The user drags the cipher's row and lets it go over the item.
    bool drag(const VXSSHCipherPtr& c, const ObjectPtr& onto, std::int64_t childIndex) {
        // False means either that the row could not be picked up or that the drop was turned down.
        // Starting the drag fills the shared drag pasteboard, which the drop then reads.
        if (!outline->userStartsDraggingRows({rowOf(c)})) return false;
        return outline->userDrops(platform::Pasteboard::drag(), onto, childIndex);
    }
    // Builds a pasteboard separate from the drag one, so the text reaches the controller without
    // any row being dragged.
    static std::shared_ptr<platform::Pasteboard> payload(const std::string& text) {
        auto pasteboard = std::make_shared<platform::Pasteboard>("from elsewhere");
        auto item = std::make_shared<platform::PasteboardItem>();
        item->setData(platform::Data::fromString(text), Controller::QFPasteboardTypeSSHCipher);
        pasteboard->writeObjects({item});
        return pasteboard;
    }
    // A press on the check box, the events that follow it, and the release.
    void press(const std::shared_ptr<platform::Button>& box, const std::vector<platform::EventPtr>& events,
               std::optional<platform::UserAction> thenUser = std::nullopt) {
        auto& user = platform::Application::shared()->user();
        // The follow-up events and the user's answer are queued before the mouse goes down,
        // because the press is tracked to its end inside sendEvent, which takes them from the
        // queues. Posted later, they would come too late for the tracking.
        for (const auto& event : events) window->postEvent(event);
        if (thenUser) user.will(*thenUser);
        const auto at = box->convertPointToView({5, 5}, nullptr);
        window->sendEvent(*Event::mouseEvent(Event::Type::leftMouseDown, at, 0, 0, 0, 0, 1, 1));
        // Both queues must be used up. Something left over means that tracking ended earlier than
        // the test assumed, and it would spill into the next press.
        EXPECT_EQ(window->pendingEventCount(), 0u);
        EXPECT_EQ(user.pendingActionCount(), 0u);
    }
    // The offsets count from the point at which press puts the mouse down, so dx and dy are the
    // distance moved.
    platform::EventPtr mouse(Event::Type type, const std::shared_ptr<platform::Button>& box, double dx, double dy) {
        const auto at = box->convertPointToView({5 + dx, 5 + dy}, nullptr);
        return Event::mouseEvent(type, at, 0, 0, 0, 0, 1, 1);
    }

    VXSSHCipherPtr a = cipher("a"), b = cipher("b", false), c = cipher("c"), d = cipher("d"), e = cipher("e");
    VXSSHCipherCategoryPtr kex = platform::create<VXSSHCipherCategory>("kex", "Key exchange",
                                                                       std::vector<VXSSHCipherPtr>{a, b, c});
    VXSSHCipherCategoryPtr mac = platform::create<VXSSHCipherCategory>("mac", "MAC", std::vector<VXSSHCipherPtr>{d, e});
    std::shared_ptr<platform::Window> window = platform::create<platform::Window>(Rect{0, 0, 360, 320});
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    // Strict, so a refusal that a test did not announce fails that test.
    std::shared_ptr<testing::StrictMock<Refusals>> refusals = std::make_shared<testing::StrictMock<Refusals>>();
    std::shared_ptr<platform::OutlineView> outline;
};

TEST_F(CipherConfig, ShowsEveryCategoryExpandedWithItsCiphers) {
    // Two category rows and five ciphers: kex is row 0, a to c are 1 to 3, mac is row 4, d and e
    // are 5 and 6.
    ASSERT_EQ(outline->numberOfRows(), 7);
    EXPECT_EQ(outline->itemAtRow(0), kex);
    EXPECT_EQ(outline->itemAtRow(3), c);
    EXPECT_EQ(outline->itemAtRow(4), mac);
    EXPECT_TRUE(outline->isGroupRow(0));
    EXPECT_FALSE(outline->isGroupRow(1));
    EXPECT_FALSE(outline->selectRow(1)) << "no row can be selected";
    EXPECT_EQ(outline->registeredDraggedTypes(), std::vector<std::string>{Controller::QFPasteboardTypeSSHCipher});
    EXPECT_EQ(std::dynamic_pointer_cast<VXSSHCipherConfigView>(controller->view())->viewController(), controller);
    EXPECT_EQ(controller->parentCategory(e), mac);
    EXPECT_EQ(controller->parentCategory(nullptr), nullptr);
    EXPECT_EQ(checkBoxOf(a)->state(), platform::controlStateOn);
    EXPECT_EQ(checkBoxOf(b)->state(), platform::controlStateOff) << "an insecure cipher starts off";
    EXPECT_EQ(resetOf(kex)->title(), "Reset");
    EXPECT_EQ(resetOf(kex)->target(), controller);
    ASSERT_TRUE(testkit::writeSnapshot(*window, "ssh-cipher-config"));
}

TEST_F(CipherConfig, SwitchingOffTheLastEnabledCipherIsRefused) {
    // a and c are on (b is insecure).
    checkBoxOf(a)->performClick();
    EXPECT_FALSE(a->enabled());
    // Set only after the first click, which must pass without a refusal because c was still on.
    // Now c is the last one.
    EXPECT_CALL(*refusals, cipherConfigViewControllerDidPreventDisableOfCipher(testing::Ref(*controller), c, kex));
    checkBoxOf(c)->performClick();
    EXPECT_TRUE(c->enabled());
    EXPECT_EQ(checkBoxOf(c)->state(), platform::controlStateOn) << "the box is turned on again";
    // An insecure cipher counts as enabled like any other, so switching b on frees c to be
    // switched off.
    checkBoxOf(b)->performClick();
    EXPECT_TRUE(b->enabled());
    checkBoxOf(c)->performClick();
    EXPECT_FALSE(c->enabled()) << "b is on now";
    EXPECT_TRUE(controller->validateConfig()->isValid());
}

TEST_F(CipherConfig, ResetBringsBackTheCategorysDefaults) {
    checkBoxOf(b)->performClick();
    // Index 3 is the gap after c, counted while a is still in the list; once a is taken out, it
    // lands at index 2.
    ASSERT_TRUE(drag(a, kex, 3));
    EXPECT_EQ(identifiers(*kex), (std::vector<std::string>{"b", "c", "a"}));
    resetOf(kex)->performClick();
    EXPECT_EQ(identifiers(*kex), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(checkBoxOf(b)->state(), platform::controlStateOff) << "the rows show the reset";
    EXPECT_EQ(outline->itemAtRow(1), a);
}

struct DropCase {
    std::string name;
    std::string dragged;
    std::string onto;  // a category or a cipher
    // A gap between the children of onto, counted before the move; -1 means a drop on the row
    // itself.
    std::int64_t childIndex;
    bool moved;
    std::vector<std::string> kexAfter;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// For a in a b c, gap 1 lies right behind it and changes nothing, gap 2 gives b a c, gap 3 gives b
// c a, and gap 4 does not exist. A drop on a row is refused, except on the last cipher of the same
// category, which counts as the end: a dropped on c gives b c a, while c dropped on itself stays
// put. Other categories and the root take nothing.
const DropCase dropCases[] = {
    {"FirstToTheEnd", "a", "kex", 3, true, {"b", "c", "a"}},
    {"FirstToItsOwnPlace", "a", "kex", 1, false, {"a", "b", "c"}},
    {"FirstBeforeTheLast", "a", "kex", 2, true, {"b", "a", "c"}},
    {"LastToTheFront", "c", "kex", 0, true, {"c", "a", "b"}},
    {"OntoTheLastCipherRow", "a", "c", -1, true, {"b", "c", "a"}},
    {"TheLastOntoItsOwnRow", "c", "c", -1, false, {"a", "b", "c"}},
    {"OntoAnotherCipherRow", "a", "b", -1, false, {"a", "b", "c"}},
    {"OntoTheCategoryRow", "a", "kex", -1, false, {"a", "b", "c"}},
    {"IntoAnotherCategory", "a", "mac", 0, false, {"a", "b", "c"}},
    {"OntoTheLastCipherOfAnotherCategory", "a", "e", -1, false, {"a", "b", "c"}},
    {"OntoTheRoot", "a", "", 0, false, {"a", "b", "c"}},
    {"PastTheEnd", "a", "kex", 4, false, {"a", "b", "c"}},
};

class CipherDrop : public CipherConfig, public testing::WithParamInterface<DropCase> {
protected:
    // Categories and ciphers share one set of names here, so the names must not clash. A name that
    // matches none gives nullptr, which drag passes on as a drop with no item under it.
    ObjectPtr named(const std::string& name) {
        for (ObjectPtr item : std::vector<ObjectPtr>{kex, mac, a, b, c, d, e})
            if (auto category = std::dynamic_pointer_cast<VXSSHCipherCategory>(item);
                category && category->identifier() == name)
                return item;
            else if (auto one = std::dynamic_pointer_cast<VXSSHCipher>(item); one && one->identifier() == name)
                return item;
        return nullptr;
    }
};

TEST_P(CipherDrop, MovesOnlyInsideTheCategoryAndOnlyWhenThePlaceChanges) {
    const auto& p = GetParam();
    EXPECT_EQ(drag(std::static_pointer_cast<VXSSHCipher>(named(p.dragged)), named(p.onto), p.childIndex), p.moved);
    EXPECT_EQ(identifiers(*kex), p.kexAfter);
    EXPECT_EQ(identifiers(*mac), (std::vector<std::string>{"d", "e"}));
    // Each begun outline update must also be ended, on the refused paths as well as after a move.
    EXPECT_EQ(outline->updateDepth(), 0);
}

// The name field becomes part of the test's name, so names have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Drops, CipherDrop, testing::ValuesIn(dropCases), testkit::NamedBy<&DropCase::name>());

struct PayloadCase {
    std::string name;
    std::string text;
};

void PrintTo(const PayloadCase& c, std::ostream* os) { *os << c.name; }

// Drags that arrive from outside: none names a cipher this view shows, so
// each is refused without reaching into the lists.
const PayloadCase payloadCases[] = {
    {"Empty", ""},
    {"NoSeparator", "01"},
    {"ThreeParts", "0;1;2"},
    {"NotNumbers", "zero;one"},
    {"TrailingText", "0;1x"},
    {"Spaces", " 0; 1"},
    {"NegativeCipher", "0;-1"},
    {"CipherPastTheCategory", "0;3"},
    {"HugeCipher", "0;9223372036854775807"},
    {"OverflowingNumber", "0;99999999999999999999"},
    {"UnknownCategory", "7;0"},
    {"NegativeCategory", "-1;0"},
};

class ForeignPayload : public CipherConfig, public testing::WithParamInterface<PayloadCase> {};

TEST_P(ForeignPayload, IsRefused) {
    auto pasteboard = payload(GetParam().text);
    // Validating and accepting are called separately, so accepting has to check the text by itself
    // and cannot lean on an earlier validation. The indexes need checking before any lookup, since
    // a category ends the process when asked for a cipher outside its list.
    EXPECT_EQ(controller->outlineViewValidateDrop(*outline, *pasteboard, kex, 1), 0u);
    EXPECT_FALSE(controller->outlineViewAcceptDrop(*outline, *pasteboard, kex, 1));
    EXPECT_FALSE(outline->userDrops(pasteboard, kex, 1));
    EXPECT_EQ(identifiers(*kex), (std::vector<std::string>{"a", "b", "c"}));
}

INSTANTIATE_TEST_SUITE_P(Payloads, ForeignPayload, testing::ValuesIn(payloadCases),
                         testkit::NamedBy<&PayloadCase::name>());

TEST_F(CipherConfig, AWellFormedPayloadFromElsewhereMovesLikeADrag) {
    // The text names category 0 and cipher 0, which is a; gap 2 puts it between b and c.
    EXPECT_TRUE(outline->userDrops(payload("0;0"), kex, 2));
    EXPECT_EQ(identifiers(*kex), (std::vector<std::string>{"b", "a", "c"}));
    auto empty = std::make_shared<platform::Pasteboard>("nothing");
    EXPECT_EQ(controller->outlineViewValidateDrop(*outline, *empty, kex, 1), 0u) << "a pasteboard without items";
}

TEST_F(CipherConfig, TheDraggedRowIsWrittenAsCategoryAndCipherIndexes) {
    ASSERT_TRUE(outline->userStartsDraggingRows({rowOf(e)}));
    const auto items = platform::Pasteboard::drag()->pasteboardItems();
    ASSERT_EQ(items.size(), 1u);
    const auto written = items[0]->dataForType(Controller::QFPasteboardTypeSSHCipher);
    ASSERT_TRUE(written);
    // mac is the second category and e its second cipher, both counted from 0.
    EXPECT_EQ(written->toString(), "1;1");
    EXPECT_FALSE(outline->userStartsDraggingRows({rowOf(kex)})) << "category rows stay";
    EXPECT_FALSE(outline->userStartsDraggingRows({rowOf(a), rowOf(b)})) << "one row at a time";
}

TEST_F(CipherConfig, WhileDisabledNothingChanges) {
    controller->setEnabled(false);
    EXPECT_FALSE(checkBoxOf(a)->isEnabled());
    EXPECT_FALSE(resetOf(kex)->isEnabled());
    checkBoxOf(a)->performClick();  // a disabled control sends nothing
    // Calls the action directly, past the disabled control, to show that the controller checks its
    // own state too.
    controller->checkBoxCipherEnabled_action(checkBoxOf(c));
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(outline->userStartsDraggingRows({rowOf(a)}));
    EXPECT_FALSE(outline->userDrops(payload("0;0"), kex, 2));
    // Set on the cipher itself, which the disabled controller does not prevent. A reset would turn
    // a on again because it is secure, so a staying off proves that none took place.
    a->setEnabled(false);
    controller->buttonResetCipherCategory_action(resetOf(kex));
    EXPECT_FALSE(a->enabled()) << "no reset";
    press(checkBoxOf(c), {});
    EXPECT_TRUE(c->enabled()) << "a disabled check box tracks nothing";
    controller->setEnabled(true);
    EXPECT_TRUE(checkBoxOf(a)->isEnabled());
}

TEST_F(CipherConfig, ClicksAndSmallWobblesToggleWhileLongerMovesDragTheRow) {
    using Type = Event::Type;
    auto box = checkBoxOf(a);
    press(box, {mouse(Type::leftMouseUp, box, 0, 0)});
    EXPECT_FALSE(a->enabled()) << "pressed and released";
    box = checkBoxOf(a);
    // The first dragged event has no distance and must not count as a move. The next is 3 points
    // away on both axes, which still makes a click and toggles a back on.
    press(box, {mouse(Type::leftMouseDragged, box, 0, 0), mouse(Type::leftMouseDragged, box, 3, 3),
                mouse(Type::leftMouseUp, box, 3, 3)});
    EXPECT_TRUE(a->enabled()) << "moved by 3 points and released inside";
    // The window is 360 wide, so 400 points to the right of the press is certainly outside the
    // box.
    press(box, {mouse(Type::leftMouseDragged, box, 0, 0), mouse(Type::leftMouseUp, box, 400, 0)});
    EXPECT_TRUE(a->enabled()) << "released outside";

    // Six points are enough to start a drag of the row. The queued answer drops it at gap 3 of
    // kex, which is the end, and the press that began on the box must not toggle it.
    press(box, {mouse(Type::leftMouseDragged, box, 0, 0), mouse(Type::leftMouseDragged, box, 6, 0)},
          platform::dropOnOutline(rowOf(kex), 3));
    EXPECT_EQ(identifiers(*kex), (std::vector<std::string>{"b", "c", "a"})) << "the row moved to the end";
    EXPECT_TRUE(a->enabled()) << "and did not toggle";
    EXPECT_EQ(checkBoxOf(a)->state(), platform::controlStateOn);

    box = checkBoxOf(a);
    // Distance counts vertically and in the negative direction as well; the cancelled drag leaves
    // the order as it was.
    press(box, {mouse(Type::leftMouseDragged, box, 0, 0), mouse(Type::leftMouseDragged, box, 0, -8)},
          platform::cancelDrag());
    EXPECT_EQ(identifiers(*kex), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(CipherConfig, TitlesAndTooltipsCarryTheWarnings) {
    auto unsupported = cipher("x", false, false);
    auto category = platform::create<VXSSHCipherCategory>("enc", "Ciphers",
                                                          std::vector<VXSSHCipherPtr>{unsupported, a});
    controller->setCiphers({category});
    EXPECT_EQ(checkBoxOf(unsupported)->title(), "x name \u26A0\uFE0F");
    // The tooltip is the title, the identifier on its own line, and then each warning after a
    // blank line. x is not supported by the server either, but that warning stays out until the
    // flag below is set.
    EXPECT_EQ(checkBoxOf(unsupported)->toolTip(), "x name \u26A0\uFE0F\nx\n\nWarning: Insecure!");
    EXPECT_EQ(checkBoxOf(a)->toolTip(), "a name\na");
    controller->setShowsNotSupportedByOrvexServerWarning(true);
    // The ciphers are set again so that the rows are filled with the flag on. The server warning
    // comes before the insecure one.
    controller->setCiphers({category});
    EXPECT_EQ(checkBoxOf(unsupported)->toolTip(),
              "x name \u26A0\uFE0F\nx\n\nWarning: Not supported by Orvex Server!\n\nWarning: Insecure!");
}

TEST_F(CipherConfig, ValidationNamesTheFirstCategoryWithoutAnEnabledCipher) {
    // Written straight to the ciphers, since clicks would be refused at the last enabled one of
    // each category.
    for (const auto& one : {a, b, c, d, e}) one->setEnabled(false);
    auto result = controller->validateConfig();
    EXPECT_FALSE(result->isValid());
    EXPECT_EQ(result->errorMessage(), "At least one Key exchange algorithm needs to be enabled.");
    // With kex satisfied, the check moves on to mac; the message carries the category's name.
    a->setEnabled(true);
    EXPECT_EQ(controller->validateConfig()->errorMessage(), "At least one MAC algorithm needs to be enabled.");
    e->setEnabled(true);
    auto valid = controller->validateConfig();
    EXPECT_TRUE(valid->isValid());
    EXPECT_EQ(valid->errorMessage(), std::nullopt);
    EXPECT_EQ(valid, controller->validateConfig()) << "one shared valid result";
    // No categories means that none lacks an enabled cipher, so the result is valid.
    controller->setCiphers({});
    EXPECT_EQ(controller->validateConfig(), valid);
}

TEST(VXSSHCipherConfigViewController, LocalizesItsTextsInOrder) {
    auto localizer = std::make_shared<testing::StrictMock<testkit::MockLocalizer>>();
    {
        // Calls must arrive in the order written in this scope. They are expected before the
        // controller exists because its constructor fetches the texts.
        testing::InSequence order;
        EXPECT_CALL(*localizer, localize(std::string("Warning: Insecure!"))).WillOnce(Return("Unsicher!"));
        EXPECT_CALL(*localizer, localize(std::string("Reset"))).WillOnce(Return("Zurücksetzen"));
        // The placeholder {0} is filled with %@ instead of a name, so the localized text keeps a
        // slot for the category's name, as the German reply shows.
        EXPECT_CALL(*localizer, localizeDotNETFormatString("At least one {0} algorithm needs to be enabled.",
                                                           std::vector<std::string>{"%@"}))
            .WillOnce(Return("Mindestens ein %@-Verfahren muss aktiv sein."));
        EXPECT_CALL(*localizer, localize(std::string("Warning: Not supported by Orvex Server!")))
            .WillOnce(Return("Nicht vom Server unterstützt!"));
    }
    Controller controller(localizer, true);
    EXPECT_EQ(controller.insecureCipherTooltipText(), "Unsicher!");
    EXPECT_EQ(controller.resetButtonText(), "Zurücksetzen");
    EXPECT_EQ(controller.notSupportedByOrvexServerCipherTooltipText(), "Nicht vom Server unterstützt!");
    EXPECT_EQ(controller.suffixTextForInsecureCiphers(), " \u26A0\uFE0F") << "never localized";
    EXPECT_TRUE(controller.showsNotSupportedByOrvexServerWarning());

    auto quiet = std::make_shared<testing::NiceMock<testkit::MockLocalizer>>();
    // gMock tries the newest matching expectation first, so this general one has to come before
    // the specific one below; the other way round it would take the forbidden call.
    EXPECT_CALL(*quiet, localize(testing::An<const std::string&>())).Times(testing::AnyNumber());
    EXPECT_CALL(*quiet, localize(std::string("Warning: Not supported by Orvex Server!"))).Times(0);
    Controller withoutWarning(quiet, false);
    // With the flag off the text is not localized, and the getter returns the English wording.
    EXPECT_EQ(withoutWarning.notSupportedByOrvexServerCipherTooltipText(), "Warning: Not supported by Orvex Server!");
}

TEST(VXSSHCipherConfigViewControllerDeathTest, CellsOutsideTheDefinitionStopTheProgram) {
    // EXPECT_DEATH reads each message as a regular expression, hence the escaped parentheses.
    const struct {
        const char* cell;
        bool wrongClass;
        const char* message;
    } cases[] = {
        {"CipherCategoryCell", false, "'CipherCategoryCell' did not return any view \\(nil\\)"},
        {"CipherCategoryCell", true,
         "'CipherCategoryCell' did not return view of type 'VXSSHCipherCategoryTableCellView'"},
        {"CipherCell", false, "'CipherCell' did not return any view \\(nil\\)"},
        {"CipherCell", true, "'CipherCell' did not return view of type 'VXSSHCipherTableCellView'"},
    };
    for (const auto& c : cases) {
        // The whole block runs in a child process, so each case builds its own controller and the
        // cell factory it registers does not reach the next case. The factory has to be registered
        // after the view is loaded and before setCiphers makes the cells.
        EXPECT_DEATH(
            {
                auto controller = std::make_shared<Controller>();
                controller->loadViewIfNeeded();
                const bool wrong = c.wrongClass;
                controller->outlineView()->registerCellFactory(c.cell, [wrong]() -> platform::ViewPtr {
                    // Null leads to the "did not return any view" message. A plain TableCellView
                    // is a view but neither of the two expected cell classes, which leads to the
                    // message about the type.
                    return wrong ? std::make_shared<platform::TableCellView>() : nullptr;
                });
                controller->setCiphers({platform::create<VXSSHCipherCategory>(
                    "kex", "Key exchange", std::vector<VXSSHCipherPtr>{cipher("a")})});
            },
            c.message);
    }
}

}  // namespace
