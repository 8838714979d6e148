/*
 * Gives names to the numbers that keyboard events carry for physical keys, and lists the same
 * names and numbers in a table for lookup by text. A code tells which key was pressed, not which
 * character it types, so it stays the same when the user changes the keyboard layout. The class
 * holds no state of its own; its constants are compile-time values and no two are equal, so they
 * can serve together as case labels in a switch.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include <OrvexSDKKit/platform/base/Object.h>

// The platform's virtual key codes, by their published names. `return` and
// `delete` carry a trailing underscore in C++.
class ORVEXSDKKIT_EXPORT VXKeyCode : public platform::Object {
public:
    VXKeyCode() = default;

    // Code 0 is a real key, so zero cannot stand for "no key". A constant added to this list also
    // needs an entry in the table below and a larger array size there. Too many entries for the
    // size fail to compile, but too few leave a trailing pair with an empty name and code 0, which
    // equals this key.
    static constexpr std::uint16_t ansiA = 0;
    static constexpr std::uint16_t ansiS = 1;
    static constexpr std::uint16_t ansiD = 2;
    static constexpr std::uint16_t ansiF = 3;
    static constexpr std::uint16_t ansiH = 4;
    static constexpr std::uint16_t ansiG = 5;
    static constexpr std::uint16_t ansiZ = 6;
    static constexpr std::uint16_t ansiX = 7;
    static constexpr std::uint16_t ansiC = 8;
    static constexpr std::uint16_t ansiV = 9;
    // The run skips 10, which belongs to isoSection further down.
    static constexpr std::uint16_t ansiB = 11;
    // The ansi names follow the US key positions. On a French layout, for instance, the key with
    // this code types "a", so shortcuts meant for a letter should compare characters instead.
    static constexpr std::uint16_t ansiQ = 12;
    static constexpr std::uint16_t ansiW = 13;
    static constexpr std::uint16_t ansiE = 14;
    static constexpr std::uint16_t ansiR = 15;
    static constexpr std::uint16_t ansiY = 16;
    static constexpr std::uint16_t ansiT = 17;
    // The digits are not consecutive, so a digit cannot be computed from its code: 1 to 4 are 18
    // to 21, but 6 is 22, 5 is 23, and the equal sign at 24 comes before 9.
    static constexpr std::uint16_t ansi1 = 18;
    static constexpr std::uint16_t ansi2 = 19;
    static constexpr std::uint16_t ansi3 = 20;
    static constexpr std::uint16_t ansi4 = 21;
    static constexpr std::uint16_t ansi6 = 22;
    static constexpr std::uint16_t ansi5 = 23;
    static constexpr std::uint16_t ansiEqual = 24;
    static constexpr std::uint16_t ansi9 = 25;
    static constexpr std::uint16_t ansi7 = 26;
    static constexpr std::uint16_t ansiMinus = 27;
    static constexpr std::uint16_t ansi8 = 28;
    static constexpr std::uint16_t ansi0 = 29;
    static constexpr std::uint16_t ansiRightBracket = 30;
    static constexpr std::uint16_t ansiO = 31;
    static constexpr std::uint16_t ansiU = 32;
    static constexpr std::uint16_t ansiLeftBracket = 33;
    static constexpr std::uint16_t ansiI = 34;
    static constexpr std::uint16_t ansiP = 35;
    // Code 36, between P and L, is return_.
    static constexpr std::uint16_t ansiL = 37;
    static constexpr std::uint16_t ansiJ = 38;
    static constexpr std::uint16_t ansiQuote = 39;
    static constexpr std::uint16_t ansiK = 40;
    static constexpr std::uint16_t ansiSemicolon = 41;
    static constexpr std::uint16_t ansiBackslash = 42;
    static constexpr std::uint16_t ansiComma = 43;
    static constexpr std::uint16_t ansiSlash = 44;
    static constexpr std::uint16_t ansiN = 45;
    static constexpr std::uint16_t ansiM = 46;
    static constexpr std::uint16_t ansiPeriod = 47;
    // Codes 48 and 49, just before this one, are tab and space.
    static constexpr std::uint16_t ansiGrave = 50;
    // Keypad keys have codes apart from their twins in the main block, so code that accepts either
    // must test both: a decimal point is 65 here, while ansiPeriod is 47.
    static constexpr std::uint16_t ansiKeypadDecimal = 65;
    static constexpr std::uint16_t ansiKeypadMultiply = 67;
    static constexpr std::uint16_t ansiKeypadPlus = 69;
    static constexpr std::uint16_t ansiKeypadClear = 71;
    static constexpr std::uint16_t ansiKeypadDivide = 75;
    // Differs from return_, which is 36; a handler for confirming input usually needs both.
    static constexpr std::uint16_t ansiKeypadEnter = 76;
    static constexpr std::uint16_t ansiKeypadMinus = 78;
    static constexpr std::uint16_t ansiKeypadEquals = 81;
    // Keypad digits 0 to 7 run from 82 to 89, so 82 plus the digit works only that far.
    static constexpr std::uint16_t ansiKeypad0 = 82;
    static constexpr std::uint16_t ansiKeypad1 = 83;
    static constexpr std::uint16_t ansiKeypad2 = 84;
    static constexpr std::uint16_t ansiKeypad3 = 85;
    static constexpr std::uint16_t ansiKeypad4 = 86;
    static constexpr std::uint16_t ansiKeypad5 = 87;
    static constexpr std::uint16_t ansiKeypad6 = 88;
    static constexpr std::uint16_t ansiKeypad7 = 89;
    // The run breaks here: 82 plus 8 would be 90, which is f20, so 8 and 9 are 91 and 92.
    static constexpr std::uint16_t ansiKeypad8 = 91;
    static constexpr std::uint16_t ansiKeypad9 = 92;
    // The table lists this as "return", so a lookup by text must leave out the underscore; the
    // same goes for delete_.
    static constexpr std::uint16_t return_ = 36;
    static constexpr std::uint16_t tab = 48;
    static constexpr std::uint16_t space = 49;
    // This is the key that deletes backwards; the one that deletes forwards is forwardDelete, 117.
    static constexpr std::uint16_t delete_ = 51;
    static constexpr std::uint16_t escape = 53;
    // The unprefixed modifier names stand for the left-hand keys, and the right-hand ones have
    // codes of their own. A test for either Command key has to compare with both 55 and 54. These
    // codes identify keys and are not flag bits, so they must not be combined with a bitwise or.
    static constexpr std::uint16_t command = 55;
    static constexpr std::uint16_t shift = 56;
    static constexpr std::uint16_t capsLock = 57;
    static constexpr std::uint16_t option = 58;
    static constexpr std::uint16_t control = 59;
    // The right Command key lies below the left one, while the other right-hand modifiers follow
    // at 60 to 62.
    static constexpr std::uint16_t rightCommand = 54;
    static constexpr std::uint16_t rightShift = 60;
    static constexpr std::uint16_t rightOption = 61;
    static constexpr std::uint16_t rightControl = 62;
    static constexpr std::uint16_t function = 63;
    // Function keys are scattered over the range, from 64 for this one up to 122 for f1, so
    // neither their order nor a range test says anything about their numbers.
    static constexpr std::uint16_t f17 = 64;
    static constexpr std::uint16_t volumeUp = 72;
    static constexpr std::uint16_t volumeDown = 73;
    static constexpr std::uint16_t mute = 74;
    static constexpr std::uint16_t f18 = 79;
    static constexpr std::uint16_t f19 = 80;
    static constexpr std::uint16_t f20 = 90;
    static constexpr std::uint16_t f5 = 96;
    static constexpr std::uint16_t f6 = 97;
    static constexpr std::uint16_t f7 = 98;
    // Sits between f7 at 98 and f8 at 100, so a test for 96 to 100 would match f3 as well as f5 to
    // f8, but not f4, which is 118.
    static constexpr std::uint16_t f3 = 99;
    static constexpr std::uint16_t f8 = 100;
    static constexpr std::uint16_t f9 = 101;
    static constexpr std::uint16_t f11 = 103;
    static constexpr std::uint16_t f13 = 105;
    static constexpr std::uint16_t f16 = 106;
    static constexpr std::uint16_t f14 = 107;
    static constexpr std::uint16_t f10 = 109;
    static constexpr std::uint16_t f12 = 111;
    static constexpr std::uint16_t f15 = 113;
    static constexpr std::uint16_t help = 114;
    static constexpr std::uint16_t home = 115;
    static constexpr std::uint16_t pageUp = 116;
    static constexpr std::uint16_t forwardDelete = 117;
    static constexpr std::uint16_t f4 = 118;
    static constexpr std::uint16_t end = 119;
    static constexpr std::uint16_t f2 = 120;
    static constexpr std::uint16_t pageDown = 121;
    static constexpr std::uint16_t f1 = 122;
    // The arrows are the one group that fills a range by itself: 123 to 126 in the order left,
    // right, down, up. 126 is also the highest code here.
    static constexpr std::uint16_t leftArrow = 123;
    static constexpr std::uint16_t rightArrow = 124;
    static constexpr std::uint16_t downArrow = 125;
    static constexpr std::uint16_t upArrow = 126;
    // The extra key of ISO keyboards, which ANSI keyboards lack.
    static constexpr std::uint16_t isoSection = 10;
    // The jis keys exist on Japanese keyboards. Their codes fill gaps between the others: 93 to 95
    // follow the keypad digits, while 102 and 104 lie on either side of f11.
    static constexpr std::uint16_t jisYen = 93;
    static constexpr std::uint16_t jisUnderscore = 94;
    static constexpr std::uint16_t jisKeypadComma = 95;
    static constexpr std::uint16_t jisEisu = 102;
    static constexpr std::uint16_t jisKana = 104;

    // Every constant as the host names it (its class selector), in
    // declaration order.
    static constexpr std::array<std::pair<std::string_view, std::uint16_t>, 119> constants{{
        {"ansiA", ansiA},
        {"ansiS", ansiS},
        {"ansiD", ansiD},
        {"ansiF", ansiF},
        {"ansiH", ansiH},
        {"ansiG", ansiG},
        {"ansiZ", ansiZ},
        {"ansiX", ansiX},
        {"ansiC", ansiC},
        {"ansiV", ansiV},
        {"ansiB", ansiB},
        {"ansiQ", ansiQ},
        {"ansiW", ansiW},
        {"ansiE", ansiE},
        {"ansiR", ansiR},
        {"ansiY", ansiY},
        {"ansiT", ansiT},
        {"ansi1", ansi1},
        {"ansi2", ansi2},
        {"ansi3", ansi3},
        {"ansi4", ansi4},
        {"ansi6", ansi6},
        {"ansi5", ansi5},
        {"ansiEqual", ansiEqual},
        {"ansi9", ansi9},
        {"ansi7", ansi7},
        {"ansiMinus", ansiMinus},
        {"ansi8", ansi8},
        {"ansi0", ansi0},
        {"ansiRightBracket", ansiRightBracket},
        {"ansiO", ansiO},
        {"ansiU", ansiU},
        {"ansiLeftBracket", ansiLeftBracket},
        {"ansiI", ansiI},
        {"ansiP", ansiP},
        {"ansiL", ansiL},
        {"ansiJ", ansiJ},
        {"ansiQuote", ansiQuote},
        {"ansiK", ansiK},
        {"ansiSemicolon", ansiSemicolon},
        {"ansiBackslash", ansiBackslash},
        {"ansiComma", ansiComma},
        {"ansiSlash", ansiSlash},
        {"ansiN", ansiN},
        {"ansiM", ansiM},
        {"ansiPeriod", ansiPeriod},
        {"ansiGrave", ansiGrave},
        {"ansiKeypadDecimal", ansiKeypadDecimal},
        {"ansiKeypadMultiply", ansiKeypadMultiply},
        {"ansiKeypadPlus", ansiKeypadPlus},
        {"ansiKeypadClear", ansiKeypadClear},
        {"ansiKeypadDivide", ansiKeypadDivide},
        {"ansiKeypadEnter", ansiKeypadEnter},
        {"ansiKeypadMinus", ansiKeypadMinus},
        {"ansiKeypadEquals", ansiKeypadEquals},
        {"ansiKeypad0", ansiKeypad0},
        {"ansiKeypad1", ansiKeypad1},
        {"ansiKeypad2", ansiKeypad2},
        {"ansiKeypad3", ansiKeypad3},
        {"ansiKeypad4", ansiKeypad4},
        {"ansiKeypad5", ansiKeypad5},
        {"ansiKeypad6", ansiKeypad6},
        {"ansiKeypad7", ansiKeypad7},
        {"ansiKeypad8", ansiKeypad8},
        {"ansiKeypad9", ansiKeypad9},
        {"return", return_},
        {"tab", tab},
        {"space", space},
        {"delete", delete_},
        {"escape", escape},
        {"command", command},
        {"shift", shift},
        {"capsLock", capsLock},
        {"option", option},
        {"control", control},
        {"rightCommand", rightCommand},
        {"rightShift", rightShift},
        {"rightOption", rightOption},
        {"rightControl", rightControl},
        {"function", function},
        {"f17", f17},
        {"volumeUp", volumeUp},
        {"volumeDown", volumeDown},
        {"mute", mute},
        {"f18", f18},
        {"f19", f19},
        {"f20", f20},
        {"f5", f5},
        {"f6", f6},
        {"f7", f7},
        {"f3", f3},
        {"f8", f8},
        {"f9", f9},
        {"f11", f11},
        {"f13", f13},
        {"f16", f16},
        {"f14", f14},
        {"f10", f10},
        {"f12", f12},
        {"f15", f15},
        {"help", help},
        {"home", home},
        {"pageUp", pageUp},
        {"forwardDelete", forwardDelete},
        {"f4", f4},
        {"end", end},
        {"f2", f2},
        {"pageDown", pageDown},
        {"f1", f1},
        {"leftArrow", leftArrow},
        {"rightArrow", rightArrow},
        {"downArrow", downArrow},
        {"upArrow", upArrow},
        {"isoSection", isoSection},
        {"jisYen", jisYen},
        {"jisUnderscore", jisUnderscore},
        {"jisKeypadComma", jisKeypadComma},
        {"jisEisu", jisEisu},
        {"jisKana", jisKana},
    }};
};
