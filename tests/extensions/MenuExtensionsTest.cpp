/*
 * Checks the menu helpers: the search for a selectable item, removal, highlighting, the record of
 * the menu being tracked, context menus opened from a view, and titles and images of items. Menus
 * come from menuOf(), which turns short strings into items. Where a menu is opened, the user's
 * answer is queued on the application first, and the test then inspects what the menu recorded or
 * which notifications arrived. The tracking switch and the notification centre are shared by the
 * whole process, so those tests count observers relative to a starting value and switch tracking
 * off afterwards.
 */
#include <OrvexSDKKit/extensions/MenuExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/testing/FlippedView.h>

#include <OrvexSDKKit/extensions/MenuItemExtensions.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace {

using platform::Menu;
using platform::MenuItem;
using platform::Rect;

// The string also becomes the item's title, and one without a special meaning, such as "a" or
// "Copy", gives an ordinary enabled item. Tests use this when only the number or the titles of the
// items matter.
std::shared_ptr<Menu> menuOf(std::initializer_list<const char*> states) {
    // "e" enabled, "h" hidden, "d" disabled, "s" a separator.
    auto menu = std::make_shared<Menu>("Menu");
    for (const char* state : states) {
        auto item = std::string(state) == "s" ? MenuItem::separatorItem() : std::make_shared<MenuItem>(state, "");
        if (std::string(state) == "h") item->setHidden(true);
        if (std::string(state) == "d") item->setEnabled(false);
        menu->addItem(item);
    }
    return menu;
}

// The start item itself is not considered: from 0 in e, h, d, e the search passes the hidden and
// the disabled item and ends at 3, and from 3 backwards it ends at 0. Starts outside the menu give
// notFound in either direction, even when selectable items exist.
TEST(NextSelectableItem, OnlyHiddenAndEnabledDecideAndTheSearchDoesNotWrap) {
    const auto notFound = platform::notFound;
    const struct {
        std::shared_ptr<Menu> menu;
        std::int64_t start;
        bool forward;
        std::int64_t expected;
    } cases[] = {
        {menuOf({"e", "h", "d", "e"}), 0, true, 3},
        {menuOf({"e", "h", "d", "e"}), 3, false, 0},
        {menuOf({"e", "e"}), 1, true, notFound},
        {menuOf({"e", "e"}), 0, false, notFound},
        {menuOf({"d", "d", "d"}), 1, true, notFound},
        {menuOf({"d", "d", "d"}), 1, false, notFound},
        {menuOf({"e", "e"}), 2, false, notFound},  // start at the item count
        {menuOf({"e", "e"}), -1, true, notFound},
        {menuOf({"e", "e"}), notFound, false, notFound},
        {menuOf({}), 0, true, notFound},
    };
    // The cases share one EXPECT, so the message adds start and direction to tell which of them
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(vx_indexOfNextSelectableItem(*c.menu, c.start, c.forward), c.expected)
            << "from " << c.start << (c.forward ? " forward" : " backward");
    }
    // A separator is disabled; the search skips it as any disabled item.
    EXPECT_EQ(vx_indexOfNextSelectableItem(*menuOf({"e", "s", "e"}), 0, true), 2);
}

TEST(RemoveAllItemsReverse, FromTheLastDown) {
    auto keepFirst = menuOf({"a", "b", "c"});
    // The item is held so that the comparison below goes by identity: the survivor must be the
    // original first item and not merely one with the same title.
    auto first = keepFirst->items().front();
    vx_removeAllItemsReverse(*keepFirst, false);
    EXPECT_EQ(keepFirst->items(), (std::vector<std::shared_ptr<MenuItem>>{first}));
    auto all = menuOf({"a", "b", "c"});
    vx_removeAllItemsReverse(*all, true);
    EXPECT_EQ(all->numberOfItems(), 0u);
    // An empty menu has no first item to keep, so both settings must leave it alone without
    // stepping below index 0.
    auto empty = menuOf({});
    vx_removeAllItemsReverse(*empty, true);
    vx_removeAllItemsReverse(*empty, false);
    EXPECT_EQ(empty->numberOfItems(), 0u);
}

TEST(HighlightItem, SentWhenTheMenuAnswersIt) {
    auto menu = menuOf({"a", "b"});
    VXNSMenu::_vx_highlightItem(*menu, menu->items()[1]);
    EXPECT_EQ(menu->highlightedItem(), menu->items()[1]);
    // A menu without items is given a null item, which must pass without an exception.
    EXPECT_NO_THROW(VXNSMenu::_vx_highlightItem(*std::make_shared<platform::Menu>(), nullptr));
}

class ActiveMenu : public testkit::ApplicationTest {
protected:
    // The switch is static and outlives a test. Turning it off here also covers tests that stop
    // early at a failed assertion, and it happens before the base class takes down its own state.
    void TearDown() override {
        VXNSMenu::setVx_isTrackingActiveMenu(false);
        testkit::ApplicationTest::TearDown();
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
};

TEST_F(ActiveMenu, TrackedOnlyWhileSwitchedOnAndObservedOnce) {
    // Other code may already observe the shared centre, so only the difference from this count is
    // checked. It serves for the end notification as well, which assumes that both start with
    // equally many observers.
    const auto begin = center.observerCount(Menu::didBeginTrackingNotification);
    auto menu = menuOf({"a"});
    center.post(Menu::didBeginTrackingNotification, menu);
    EXPECT_EQ(VXNSMenu::vx_activeMenu(), nullptr) << "switched off";
    VXNSMenu::setVx_isTrackingActiveMenu(true);
    // Switching on twice must not register twice: the counts below rise by one, not two.
    VXNSMenu::setVx_isTrackingActiveMenu(true);
    EXPECT_TRUE(VXNSMenu::vx_isTrackingActiveMenu());
    EXPECT_EQ(center.observerCount(Menu::didBeginTrackingNotification), begin + 1);
    EXPECT_EQ(center.observerCount(Menu::didEndTrackingNotification), begin + 1);

    // The model's tracking posts both notifications around the user's answer.
    std::shared_ptr<Menu> activeWhileOpen;
    // The active menu has to be read while the menu is open. By the time the pop-up call returns,
    // tracking has ended and the record is cleared again, so this observer saves it for the check
    // afterwards.
    auto observer = center.addObserver(Menu::didBeginTrackingNotification, menu, [&](const platform::Notification&) {
        activeWhileOpen = VXNSMenu::vx_activeMenu();
    });
    // The answer is queued before the menu opens, because the pop-up call returns only once the
    // menu has been closed.
    platform::Application::shared()->user().will(platform::dismissMenu());
    menu->popUpMenuPositioningItem(nullptr, {}, nullptr);
    EXPECT_EQ(activeWhileOpen, menu);
    EXPECT_EQ(VXNSMenu::vx_activeMenu(), nullptr) << "its tracking ended";

    VXNSMenu::setVx_isTrackingActiveMenu(false);
    EXPECT_FALSE(VXNSMenu::vx_isTrackingActiveMenu());
    EXPECT_EQ(center.observerCount(Menu::didBeginTrackingNotification), begin + 1) << "only the test's own observer";
}

TEST_F(ActiveMenu, TheEndOfAnotherMenuLeavesItAndAGoneMenuReadsAsNone) {
    VXNSMenu::setVx_isTrackingActiveMenu(true);
    auto menu = menuOf({"a"});
    auto other = menuOf({"b"});
    // Notifications are posted by hand here, which allows combinations that a real pop-up would
    // not produce, such as the end of a menu that never began.
    center.post(Menu::didBeginTrackingNotification, menu);
    center.post(Menu::didEndTrackingNotification, other);
    // The sender need not be a menu; an unrelated object must neither clear the record nor fail.
    center.post(Menu::didEndTrackingNotification, std::make_shared<platform::Object>());
    EXPECT_EQ(VXNSMenu::vx_activeMenu(), menu);
    VXNSMenu::setVx_isTrackingActiveMenu(false);
    EXPECT_EQ(VXNSMenu::vx_activeMenu(), menu) << "switching off keeps the record";
    center.post(Menu::didEndTrackingNotification, menu);
    EXPECT_EQ(VXNSMenu::vx_activeMenu(), menu) << "no longer listening";
    // This drops the last owner of the menu. The record reads as null afterwards, so it must refer
    // to the menu weakly and does not keep it alive.
    menu.reset();
    EXPECT_EQ(VXNSMenu::vx_activeMenu(), nullptr);
}

class ContextMenu : public testkit::ApplicationTest {};

TEST_F(ContextMenu, AMouseUpAtTheViewsOriginInItsWindow) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 400, 300});
    // The flipped view places its children from the top down, while the window counts from the
    // bottom up. This makes the conversion visible: simply adding the origins would give y = 40
    // instead of 120.
    auto group = std::make_shared<testkit::FlippedView>(Rect{20, 30, 200, 100});
    auto button = std::make_shared<platform::View>(Rect{10, 10, 50, 20});
    // The views must hang in the window before the call, since both the location and the window
    // number of the event come from it.
    window->contentView()->addSubview(group);
    group->addSubview(button);
    auto menu = menuOf({"Copy"});
    auto font = platform::Font::systemFont(11);
    platform::Application::shared()->user().will(platform::dismissMenu());
    vx_popupContextMenu(menu, button, font);
    const auto& popUp = menu->lastPopUp();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->kind, Menu::PopUp::Kind::contextMenu);
    // The record holds the view weakly, so it has to be locked before it can be compared.
    EXPECT_EQ(popUp->view.lock(), button);
    EXPECT_EQ(popUp->font, font);
    const auto& event = popUp->event;
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type(), platform::Event::Type::leftMouseUp);
    // The button's frame origin (10, 10) lies 10 below the top (130) of its flipped superview.
    EXPECT_EQ(event->locationInWindow(), (platform::Point{30, 120}));
    EXPECT_EQ(event->windowNumber(), window->windowNumber());
    EXPECT_EQ(event->modifierFlags(), 0u);
    // The event is made up and no real click stands behind it, hence the zero time, number and
    // click count.
    EXPECT_EQ(event->timestamp(), 0);
    EXPECT_EQ(event->eventNumber(), 0);
    EXPECT_EQ(event->clickCount(), 0);
    // 0.1 has no exact binary form, so the pressure is compared as a float with a small tolerance.
    EXPECT_FLOAT_EQ(event->pressure(), 0.1f);
}

TEST_F(ContextMenu, AViewOutsideAnyWindowUsesTheOriginAndWindowZero) {
    // The frame starts at (10, 10) on purpose: the expected location (0, 0) shows that the frame
    // is ignored when there is no window to convert into.
    auto view = std::make_shared<platform::View>(Rect{10, 10, 50, 20});
    auto menu = menuOf({"Copy"});
    platform::Application::shared()->user().will(platform::chooseMenuItem("Copy"));
    // The font is left out here, and the record must then show none instead of some default.
    vx_popupContextMenu(menu, view);
    const auto& event = menu->lastPopUp()->event;
    EXPECT_EQ(event->locationInWindow(), (platform::Point{0, 0}));
    EXPECT_EQ(event->windowNumber(), 0);
    EXPECT_EQ(menu->lastPopUp()->font, nullptr);
}

// The title covers 6 characters. The tail has 9: two spaces, the arrow, two spaces and the 4
// letters of the subtitle. The arrow counts as one character although it takes three bytes in
// UTF-8.
TEST(SelectionMenuTitle, TitleInThePrimaryStyleAndTheTailInTheSecondary) {
    auto text = VXNSMenuItem::vx_attributedTitleForSelectionMenuItem("Server", "prod");
    EXPECT_EQ(text->string(), "Server  \u2192  prod");
    ASSERT_EQ(text->runs().size(), 2u);
    const auto& title = text->runs()[0];
    const auto& tail = text->runs()[1];
    EXPECT_EQ(title.range, (platform::Range{0, 6}));
    EXPECT_EQ(tail.range, (platform::Range{6, 9}));
    EXPECT_EQ(title.attributes.font->pointSize(), 13);
    EXPECT_EQ(title.attributes.foregroundColor, platform::Color::label());
    EXPECT_EQ(tail.attributes.font->pointSize(), 11);
    EXPECT_EQ(tail.attributes.foregroundColor, platform::Color::lightGray());
    EXPECT_TRUE(title.attributes.font->isEqual(*platform::Font::menuFont(13)));
    // The line break mode is checked on both runs, so that a long title is shortened at its end
    // whichever part is too wide.
    for (const auto& run : text->runs())
        EXPECT_EQ(run.attributes.paragraphStyle->lineBreakMode, platform::LineBreakMode::byTruncatingTail);
}

TEST(SelectionMenuTitle, ABlankSubtitleIsAppendedWithoutTheArrow) {
    auto plain = VXNSMenuItem::vx_attributedTitleForSelectionMenuItem("Server", "");
    EXPECT_EQ(plain->string(), "Server");
    ASSERT_EQ(plain->runs().size(), 1u);
    EXPECT_EQ(plain->runs()[0].attributes.font->pointSize(), 13);

    // A subtitle of white space alone is still appended unchanged, as a second run of 2
    // characters, but without the arrow and its spaces.
    auto blank = VXNSMenuItem::vx_attributedTitleForSelectionMenuItem("Server", " \t");
    EXPECT_EQ(blank->string(), "Server \t");
    ASSERT_EQ(blank->runs().size(), 2u);
    EXPECT_EQ(blank->runs()[1].range, (platform::Range{6, 2}));

    // Without a title the only run is the tail, so the smaller font appears at index 0, where the
    // title's font normally stands.
    auto untitled = VXNSMenuItem::vx_attributedTitleForSelectionMenuItem("", "prod");
    ASSERT_EQ(untitled->runs().size(), 1u) << "a title without characters has no style of its own";
    EXPECT_EQ(untitled->runs()[0].attributes.font->pointSize(), 11);
    EXPECT_TRUE(VXNSMenuItem::vx_attributedTitleForSelectionMenuItem("", "")->runs().empty());
}

TEST(MenuItemImages, SizeAndVisibility) { EXPECT_EQ(VXNSMenuItem::vx_imageSize, (platform::Size{16, 16})); }

class ImageVisibility : public testkit::ApplicationTest {};

// Only the major version decides: 26.99.9 still leaves the value at 0, while 27.0.0 sets it to 1.
TEST_F(ImageVisibility, AlwaysVisibleFromSystemVersion27) {
    const struct {
        platform::OperatingSystemVersion version;
        std::int64_t visibility;
    } cases[] = {{{26, 4, 0}, 0}, {{26, 99, 9}, 0}, {{27, 0, 0}, 1}, {{28, 1, 0}, 1}};
    for (const auto& c : cases) {
        platform::Application::shared()->setSystemVersion(c.version);
        // Each round uses a new item, so a value set for one version cannot carry over to the
        // next.
        MenuItem item("Icon", "");
        vx_ensureImageAlwaysVisible(item);
        EXPECT_EQ(item.preferredImageVisibility(), c.visibility) << c.version.majorVersion;
    }
}

}  // namespace
