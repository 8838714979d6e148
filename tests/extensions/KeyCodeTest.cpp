/*
 * Pins the key code constants, the pair of key code and modifier mask, and the helpers that read
 * modifiers and arrow keys from an event. Key codes and several masks are written as plain
 * numbers, so a changed constant fails here instead of agreeing with itself. Events are built in
 * memory from a type, a key code and a mask and handed straight to the helpers, with no
 * application or event queue involved.
 */
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include <OrvexSDKKit/extensions/EventExtensions.h>
#include <OrvexSDKKit/extensions/VXKeyCode.h>
#include <OrvexSDKKit/extensions/VXKeyCodeWithModifierFlags.h>
#include <OrvexSDKKit/platform/base/Error.h>

namespace {

namespace flag = platform::EventModifierFlag;
using platform::Event;

TEST(KeyCode, ConstantsAreThePublishedVirtualKeyCodes) {
    struct Case {
        std::uint16_t constant;
        std::uint16_t value;
    } cases[] = {
        {VXKeyCode::ansiA, 0},           {VXKeyCode::ansiS, 1},
        {VXKeyCode::isoSection, 10},     {VXKeyCode::ansiB, 11},
        {VXKeyCode::return_, 36},        {VXKeyCode::tab, 48},
        {VXKeyCode::space, 49},          {VXKeyCode::ansiGrave, 50},
        {VXKeyCode::delete_, 51},        {VXKeyCode::escape, 53},
        {VXKeyCode::rightCommand, 54},   {VXKeyCode::command, 55},
        {VXKeyCode::function, 63},       {VXKeyCode::ansiKeypadEnter, 76},
        {VXKeyCode::jisKana, 104},       {VXKeyCode::help, 114},
        {VXKeyCode::home, 115},          {VXKeyCode::pageUp, 116},
        {VXKeyCode::forwardDelete, 117}, {VXKeyCode::end, 119},
        {VXKeyCode::pageDown, 121},      {VXKeyCode::f1, 122},
        {VXKeyCode::leftArrow, 123},     {VXKeyCode::rightArrow, 124},
        {VXKeyCode::downArrow, 125},     {VXKeyCode::upArrow, 126},
    };
    for (const auto& c : cases) EXPECT_EQ(c.constant, c.value);
}

// The set drops duplicates, so two names may share a code. Its 119 values and the 9 gaps add up to
// 128, which also proves that no constant lies at 128 or above.
TEST(KeyCode, TheTableCoversEveryCodeBelow128ButTheGaps) {
    std::set<std::uint16_t> values;
    for (const auto& [name, value] : VXKeyCode::constants) values.insert(value);
    EXPECT_EQ(values.size(), 119u);
    std::vector<int> gaps;
    for (int code = 0; code < 128; ++code)
        if (!values.count(static_cast<std::uint16_t>(code))) gaps.push_back(code);
    EXPECT_EQ(gaps, (std::vector<int>{52, 66, 68, 70, 77, 108, 110, 112, 127}));
    // The table is ordered by groups of keys and not by value: it ends with code 104 although
    // larger codes exist. The checks on first, last and index 47 pin that order.
    EXPECT_EQ(VXKeyCode::constants.front().first, "ansiA");
    EXPECT_EQ(VXKeyCode::constants.back().first, "jisKana");
    EXPECT_EQ(VXKeyCode::constants[47].first, "ansiKeypadDecimal");  // first of the keypad
}

TEST(KeyCodeWithModifierFlags, BuildsTheMaskFromFourBooleans) {
    // The first and last booleans set bits 17 and 20, and the two in the middle stay off.
    VXKeyCodeWithModifierFlags pair(0, true, false, false, true);
    EXPECT_EQ(pair.keyCode(), 0);
    EXPECT_EQ(pair.modifierFlags(), (1ULL << 17) | (1ULL << 20));
    VXKeyCodeWithModifierFlags all(VXKeyCode::ansiC, true, true, true, true);
    EXPECT_EQ(all.modifierFlags(), flag::command | flag::control | flag::option | flag::shift);
    // The other constructor takes a finished mask as it is, including flags such as caps lock for
    // which there is no boolean.
    EXPECT_EQ(VXKeyCodeWithModifierFlags(5, flag::capsLock).modifierFlags(), flag::capsLock);
    static_assert(!std::is_default_constructible_v<VXKeyCodeWithModifierFlags>);
}

// The order of the titles is option, command, control, shift, whatever the order in which the
// flags were combined. Flags without a title are left out silently.
TEST(ModifierFlags, TitlesInTheirFixedOrder) {
    EXPECT_EQ(vx_titles(flag::command | flag::shift), (std::vector<std::string>{"\u2318 Command", "\u21E7 Shift"}));
    EXPECT_EQ(vx_titles(flag::shift | flag::control | flag::option | flag::command),
              (std::vector<std::string>{"\u2325 Option", "\u2318 Command", "^ Control", "\u21E7 Shift"}));
    EXPECT_TRUE(vx_titles(flag::capsLock | flag::function | flag::numericPad).empty());
    EXPECT_EQ(vx_titlesOfModifiers(flag::control), std::vector<std::string>{"^ Control"});
}

// Command and shift fill the two lowest bits (3), option and control bits 3 and 4 (8 + 16 = 24),
// and all four together give 27. Caps lock and function add nothing.
TEST(ModifierFlags, LayoutTranslationState) {
    EXPECT_EQ(vx_ucModifierFlags(flag::command | flag::shift), 3u);
    EXPECT_EQ(vx_ucModifierFlags(flag::option | flag::control), 24u);
    EXPECT_EQ(vx_ucModifierFlags(flag::capsLock), 0u);
    EXPECT_EQ(vx_ucModifierFlags(flag::command | flag::shift | flag::option | flag::control | flag::function), 27u);
    EXPECT_EQ(vx_modifierFlagsWith(false, true, true, false), flag::control | flag::option);
}

TEST(KeyEvent, ModifiersAndArrows) {
    auto commandOnly = Event::keyEvent(Event::Type::keyDown, VXKeyCode::ansiA, flag::command);
    // Every flag asked for must be present, so command alone does not satisfy command with shift.
    // An empty mask asks for nothing and therefore holds.
    EXPECT_FALSE(vx_modifierPressed(*commandOnly, flag::command | flag::shift));
    EXPECT_TRUE(vx_modifierPressed(*commandOnly, 0));
    EXPECT_TRUE(vx_commandPressed(*commandOnly));
    EXPECT_FALSE(vx_shiftPressed(*commandOnly));

    // F1 has code 122, directly below the arrows at 123 to 126, so it checks the lower end of that
    // range.
    EXPECT_FALSE(vx_anyArrowKeyPressed(*Event::keyEvent(Event::Type::keyDown, VXKeyCode::f1, 0)));
    // The system sets the function and numeric pad flags on arrow keys by itself, so they must not
    // count as modifiers held by the user.
    auto arrow = Event::keyEvent(Event::Type::keyDown, VXKeyCode::leftArrow, flag::function | flag::numericPad);
    EXPECT_TRUE(vx_anyArrowKeyWithoutModifiersPressed(*arrow));
    auto shiftedArrow = Event::keyEvent(Event::Type::keyDown, VXKeyCode::upArrow, flag::function | flag::shift);
    EXPECT_TRUE(vx_anyArrowKeyPressed(*shiftedArrow));
    EXPECT_FALSE(vx_anyArrowKeyWithoutModifiersPressed(*shiftedArrow));
    auto capsArrow = Event::keyEvent(Event::Type::keyUp, VXKeyCode::downArrow, flag::capsLock);
    EXPECT_TRUE(vx_anyArrowKeyWithoutModifiersPressed(*capsArrow));

    // The arrow test reads the key code, which only keyboard events have.
    EXPECT_THROW(vx_anyArrowKeyPressed(*Event::mouseEvent(Event::Type::leftMouseDown, 0)), platform::Exception);
}

TEST(KeyEvent, ShortcutsAskTheEventsOwnAnswer) {
    auto event = Event::keyEvent(Event::Type::keyDown, VXKeyCode::ansiA, 0);
    // The handler replaces the event's own answer and says yes to exactly the option mask. The
    // event carries no flags, so a yes from vx_optionPressed proves that the shortcut asks through
    // the selector. The any_cast needs the exact type EventModifierFlags and throws for any other.
    event->registerSelector("vx_modifierPressed:", [](const platform::Arguments& arguments) -> std::any {
        return std::any_cast<platform::EventModifierFlags>(arguments.at(0)) == flag::option;
    });
    EXPECT_TRUE(vx_optionPressed(*event));
    EXPECT_FALSE(vx_commandPressed(*event));
    EXPECT_FALSE(vx_controlPressed(*event));
}

}  // namespace
