/*
 * Translates GDK key events into the model's modifier flags, key codes and characters by searching
 * small constant tables. The functions keep no state. RealWindow::keyPressed() passes the result
 * of modifierFlags() on to keyCharacters(), which needs to know whether a shortcut modifier is
 * held.
 */
#include <OrvexSDKKit/gtk/detail/KeyTranslation.h>

#include <utility>

namespace orvex::gtk::detail {

namespace Flag = platform::EventModifierFlag;

// Each mask is tested on its own, so Control with Shift gives command | shift. State bits outside
// the table, such as held mouse buttons, are dropped.
platform::EventModifierFlags modifierFlags(GdkModifierType state) {
    static const std::pair<GdkModifierType, platform::EventModifierFlags> table[] = {
        {GDK_SHIFT_MASK, Flag::shift},     {GDK_CONTROL_MASK, Flag::command}, {GDK_ALT_MASK, Flag::option},
        {GDK_SUPER_MASK, Flag::control},   {GDK_LOCK_MASK, Flag::capsLock},
    };
    platform::EventModifierFlags flags = 0;
    for (const auto& [mask, flag] : table)
        if ((state & mask) != 0) flags |= flag;
    return flags;
}

// The numbers do not follow the characters' order: 5 is 23 while 6 is 22. Zero is a real code, the
// one for a, so it cannot stand for an unknown key.
std::uint16_t keyCode(guint keyval) {
    static const std::pair<guint, std::uint16_t> table[] = {
        {GDK_KEY_a, 0},          {GDK_KEY_s, 1},         {GDK_KEY_d, 2},          {GDK_KEY_f, 3},
        {GDK_KEY_h, 4},          {GDK_KEY_g, 5},         {GDK_KEY_z, 6},          {GDK_KEY_x, 7},
        {GDK_KEY_c, 8},          {GDK_KEY_v, 9},         {GDK_KEY_b, 11},         {GDK_KEY_q, 12},
        {GDK_KEY_w, 13},         {GDK_KEY_e, 14},        {GDK_KEY_r, 15},         {GDK_KEY_y, 16},
        {GDK_KEY_t, 17},         {GDK_KEY_1, 18},        {GDK_KEY_2, 19},         {GDK_KEY_3, 20},
        {GDK_KEY_4, 21},         {GDK_KEY_6, 22},        {GDK_KEY_5, 23},         {GDK_KEY_equal, 24},
        {GDK_KEY_9, 25},         {GDK_KEY_7, 26},        {GDK_KEY_minus, 27},     {GDK_KEY_8, 28},
        {GDK_KEY_0, 29},         {GDK_KEY_bracketright, 30}, {GDK_KEY_o, 31},     {GDK_KEY_u, 32},
        {GDK_KEY_bracketleft, 33}, {GDK_KEY_i, 34},      {GDK_KEY_p, 35},         {GDK_KEY_Return, 36},
        {GDK_KEY_l, 37},         {GDK_KEY_j, 38},        {GDK_KEY_apostrophe, 39}, {GDK_KEY_k, 40},
        {GDK_KEY_semicolon, 41}, {GDK_KEY_backslash, 42}, {GDK_KEY_comma, 43},    {GDK_KEY_slash, 44},
        {GDK_KEY_n, 45},         {GDK_KEY_m, 46},        {GDK_KEY_period, 47},    {GDK_KEY_Tab, 48},
        {GDK_KEY_ISO_Left_Tab, 48}, {GDK_KEY_space, 49}, {GDK_KEY_grave, 50},     {GDK_KEY_BackSpace, 51},
        {GDK_KEY_Escape, 53},    {GDK_KEY_KP_Enter, 76}, {GDK_KEY_Home, 115},     {GDK_KEY_Page_Up, 116},
        {GDK_KEY_Delete, 117},   {GDK_KEY_End, 119},     {GDK_KEY_Page_Down, 121}, {GDK_KEY_Left, 123},
        {GDK_KEY_Right, 124},    {GDK_KEY_Down, 125},    {GDK_KEY_Up, 126},
    };
    // Letters are listed in lower case only, so A is folded to a and also gives 0. Shift+Tab
    // arrives as ISO_Left_Tab, which is why that key has its own entry with Tab's code.
    const guint lower = gdk_keyval_to_lower(keyval);
    for (const auto& [key, code] : table)
        if (key == lower) return code;
    return 0xFFFF;
}

std::optional<std::string> keyCharacters(guint keyval, platform::EventModifierFlags flags) {
    static const std::pair<guint, const char*> table[] = {
        {GDK_KEY_Return, "\r"},
        {GDK_KEY_KP_Enter, "\r"},
        {GDK_KEY_Tab, "\t"},
        {GDK_KEY_ISO_Left_Tab, "\t"},
        {GDK_KEY_Escape, "\x1b"},
        {GDK_KEY_BackSpace, "\x7f"},
        {GDK_KEY_Up, platform::FunctionKey::upArrow},
        {GDK_KEY_Down, platform::FunctionKey::downArrow},
        {GDK_KEY_Left, platform::FunctionKey::leftArrow},
        {GDK_KEY_Right, platform::FunctionKey::rightArrow},
        // The platform's forward-delete function key.
        {GDK_KEY_Delete, "\uF728"},
    };
    // Matched on the unchanged keyval and before the modifiers are looked at, so these keys give
    // their characters with or without a modifier.
    for (const auto& [key, characters] : table)
        if (key == keyval) return std::string(characters);
    // Shift and caps lock do not count as shortcut modifiers. With only those held the result is
    // empty, and keyPressed() tells GTK the key was not handled.
    if ((flags & (Flag::command | Flag::control | Flag::option)) == 0) return std::nullopt;
    // Control+Shift+C therefore gives "c"; the shift is carried by the flags alone.
    const gunichar character = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    if (character == 0 || !g_unichar_isprint(character)) return std::nullopt;
    char buffer[8] = {};
    // The UTF-8 form takes at most six bytes and is written without a terminator, so the returned
    // length sets the string's size.
    const int length = g_unichar_to_utf8(character, buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace orvex::gtk::detail
