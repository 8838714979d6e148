/*
 * Builds palettes from JSON files or platform colour lists, searches them, writes them back as
 * JSON and draws a preview of terminal colours. Reading checks the document from the outside in,
 * then passes each colour object to the shared member reader and adds the result through addColor,
 * which also sets the colour's link to its palette. Writing goes the other way, from colors()
 * through each colour's encode. The forms with an error parameter wrap the raising ones, so both
 * share one implementation.
 */
#include <OrvexSDKKit/palettes/VXColorPalette.h>

#include <algorithm>
#include <typeinfo>

#include <OrvexSDKKit/palettes/detail/ColorMembers.h>
#include <OrvexSDKKit/platform/base/ErrorReporting.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/files/FileIO.h>
#include <OrvexSDKKit/platform/values/NotFound.h>
#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/values/detail/JSONSerialization.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace {

using JSON = nlohmann::ordered_json;

// "My.Palette.1" becomes "MyPalette1": remove moves the kept characters forward and erase cuts off
// the leftover tail.
std::string withoutDots(std::string name) {
    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
    return name;
}

// A JSON Boolean or number as the platform's number object reports its truth;
// any other value, or none, is false.
bool truthValue(const JSON& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    // Asked before the signed case because the JSON library also reports unsigned numbers as
    // integers; a value above the signed 64-bit maximum would otherwise be read as a signed one.
    if (found->is_number_unsigned()) return platform::Number(found->get<std::uint64_t>()).boolValue();
    if (found->is_number_integer()) return platform::Number(found->get<std::int64_t>()).boolValue();
    if (found->is_number_float()) return platform::Number(found->get<double>()).boolValue();
    return false;
}

// The colour objects of "colors" when it is a non-empty list of objects whose
// members are all strings.
const JSON* colorObjects(const JSON& palette) {
    auto colors = palette.find("colors");
    if (colors == palette.end() || !colors->is_array() || colors->empty()) return nullptr;
    // One member that is not a string, such as "color": 5, rejects the whole list, whereas an
    // object that merely lacks a key passes here and is skipped later on its own. The string
    // references taken in withJSONData depend on this check.
    for (const auto& element : *colors) {
        if (!element.is_object()) return nullptr;
        for (const auto& member : element) {
            if (!member.is_string()) return nullptr;
        }
    }
    // Points into the caller's document and is valid only as long as that document is.
    return &*colors;
}

}  // namespace

VXColorPalette::VXColorPalette(UnnormalizedName, std::string unnormalizedName, bool userInterface, bool terminal)
    : name_(withoutDots(std::move(unnormalizedName))), userInterface_(userInterface), terminal_(terminal) {}

VXColorPalette::VXColorPalette(std::string name, bool userInterface, bool terminal)
    : VXColorPalette(UnnormalizedName{}, std::move(name), userInterface, terminal) {}

VXColorPalette::VXColorPalette(std::string name) : VXColorPalette(std::move(name), true, false) {}

// The order of the checks decides which error is raised when several things are wrong: format
// first, then name, then colours. Missing "userInterface" and "terminal" keys are no error and
// count as false.
std::shared_ptr<VXColorPalette> VXColorPalette::withJSONData(const platform::Data& data) {
    JSON file = platform::detail::parseJSON(data);
    if (!file.is_object()) platform::raise(Errors::invalidJSONFormat);
    auto name = file.find("paletteName");
    if (name == file.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        platform::raise(Errors::invalidJSONPaletteName);
    }
    auto palette = std::make_shared<VXColorPalette>(name->get<std::string>(), truthValue(file, "userInterface"),
                                                    truthValue(file, "terminal"));
    const JSON* objects = colorObjects(file);
    if (!objects) platform::raise(Errors::invalidJSONColors);
    for (const auto& object : *objects) {
        try {
            // Read from the document as VXColor::withJSONObject reads a dictionary.
            palette->addColor(palettes::detail::colorWithMembers([&object](const char* key) -> const std::string* {
                auto found = object.find(key);
                // Hands out the string inside the document without a copy; it stays valid because
                // the document outlives the loop.
                return found == object.end() ? nullptr : &found->get_ref<const std::string&>();
            }));
        } catch (const platform::ErrorException&) {
            // One unreadable colour does not spoil the palette.
        }
    }
    return palette;
}

std::shared_ptr<VXColorPalette> VXColorPalette::withJSONData(const platform::Data& data, platform::ErrorPtr* error) {
    // A raised error leaves the wrapped call without a value, which becomes a null palette here.
    return platform::reportingErrors(error, [&] { return withJSONData(data); }).value_or(nullptr);
}

// A list without a name gives a palette with an empty name, and a key without a colour is skipped.
// Dots are removed from the list's name but stay in the keys, which become the colour names as
// they are.
std::shared_ptr<VXColorPalette> VXColorPalette::withColorList(const platform::ColorList& colorList) {
    auto palette = std::make_shared<VXColorPalette>(colorList.name().value_or(""));
    for (const auto& key : colorList.allKeys()) {
        if (auto color = colorList.colorWithKey(key)) palette->addColor(std::make_shared<VXColor>(key, color));
    }
    return palette;
}

std::vector<VXColorPtr> VXColorPalette::colors() const { return mutableColors_; }

// A colour has a single palette link. Adding it to a second palette leaves it in the first one's
// list, but its full name then starts with the second one's name. Null is ignored, so the search
// loops can dereference the entries untested.
void VXColorPalette::addColor(const VXColorPtr& color) {
    if (!color) return;
    // Needs a palette that is already owned by a shared_ptr, so colours cannot be added from a
    // constructor.
    color->setColorPalette(std::static_pointer_cast<VXColorPalette>(shared_from_this()));
    mutableColors_.push_back(color);
}

std::int64_t VXColorPalette::numberOfColors() const {
    // The count of `colors`, which a subclass may give otherwise; this class
    // gives its own list, which need not be copied to be counted.
    if (typeid(*this) == typeid(VXColorPalette)) return static_cast<std::int64_t>(mutableColors_.size());
    return static_cast<std::int64_t>(colors().size());
}

VXColorPtr VXColorPalette::colorAtIndex(std::int64_t index) const {
    // Negative values are ruled out before the cast to an unsigned type, which would turn -1 into
    // a huge index.
    if (index < 0 || index >= static_cast<std::int64_t>(mutableColors_.size())) return nullptr;
    return mutableColors_[static_cast<std::size_t>(index)];
}

// Compares pointers, not colour values: an equal colour in another object is not found, and a
// colour added twice gives its first position.
std::int64_t VXColorPalette::indexOfColor(const VXColorPtr& color) const {
    auto found = std::find(mutableColors_.begin(), mutableColors_.end(), color);
    return found == mutableColors_.end() ? platform::notFound : found - mutableColors_.begin();
}

VXColorPtr VXColorPalette::colorNamed(std::string_view name) const {
    std::string_view sought = name;
    auto dot = name.find('.');
    // In "Basic", "Basic.Red" is sought as "Red", while "Other.Red" and ".Red" are sought
    // unchanged, since a colour's own name may contain dots. Looking at the first dot is enough
    // because the palette's name has none.
    if (dot != std::string_view::npos && dot > 0 && name.substr(0, dot) == name_) sought = name.substr(dot + 1);
    for (const auto& color : mutableColors_) {
        if (color->name() == sought) return color;
    }
    return nullptr;
}

VXColorPtr VXColorPalette::colorContainingColor(const platform::ColorPtr& color) const {
    for (const auto& candidate : mutableColors_) {
        if (candidate->containsColor(color)) return candidate;
    }
    return nullptr;
}

// Starts from the virtual colors(), so a subclass decides what is written. If one colour's encode
// raises, no data is produced at all.
platform::Data VXColorPalette::jsonData() const {
    JSON colorList = JSON::array();
    for (const auto& color : colors()) {
        JSON object = JSON::object();
        // The ordered JSON type keeps keys as inserted, so the file shows the members in the order
        // encode gives them.
        for (auto& [key, value] : color->encode()) object[key] = std::move(value);
        colorList.push_back(std::move(object));
    }
    JSON file = JSON::object();
    file["paletteName"] = name_;
    file["userInterface"] = userInterface_;
    file["terminal"] = terminal_;
    file["colors"] = std::move(colorList);
    return platform::detail::prettyPrintedJSON(file);
}

std::optional<platform::Data> VXColorPalette::jsonData(platform::ErrorPtr* error) const {
    return platform::reportingErrors(error, [&] { return jsonData(); });
}

// The JSON is complete before the write begins, so a colour that cannot be encoded raises before
// the file is touched.
void VXColorPalette::writeToURL(const platform::URL& fileURL) const { platform::writeAtomically(jsonData(), fileURL); }

bool VXColorPalette::writeToURL(const platform::URL& fileURL, platform::ErrorPtr* error) const {
    return platform::reportingErrors(error, [&] { writeToURL(fileURL); });
}

platform::ImagePtr VXColorPalette::terminalPaletteImage(const std::vector<platform::ColorPtr>& ansiColors) {
    if (ansiColors.size() != 16) platform::fatal("Incorrect number of colors passed into paletteImage(ansiColors:)");
    // The handler draws from the colours captured here, each time the image
    // is rendered.
    return platform::Image::withDrawingHandler({16, 16}, true, [ansiColors](const platform::Rect&) {
        auto context = platform::GraphicsContext::current();
        if (!context) return true;
        auto clip = platform::BezierPath::roundedRect({{0, 0}, {16, 16}}, 2, 2);
        clip.setWindingRule(platform::WindingRule::evenOdd);
        // Set before the cells are filled, so that the four corner cells are cut to the rounded
        // outline.
        clip.addClip();
        for (std::size_t i = 0; i < ansiColors.size(); ++i) {
            if (ansiColors[i]) context->setFillColor(*ansiColors[i]);
            // The integer remainder gives the column and the quotient the row: colour 6 has column
            // 2 and row 1, so its cell starts at (8, 4).
            context->fill({{4.0 * static_cast<double>(i % 4), 4.0 * static_cast<double>(i / 4)}, {4, 4}});
        }
        return true;
    });
}

platform::ImagePtr VXColorPalette::terminalPaletteImage(platform::ColorPtr black, platform::ColorPtr brightBlack,
                                                        platform::ColorPtr red, platform::ColorPtr brightRed,
                                                        platform::ColorPtr green, platform::ColorPtr brightGreen,
                                                        platform::ColorPtr yellow, platform::ColorPtr brightYellow,
                                                        platform::ColorPtr blue, platform::ColorPtr brightBlue,
                                                        platform::ColorPtr magenta, platform::ColorPtr brightMagenta,
                                                        platform::ColorPtr cyan, platform::ColorPtr brightCyan,
                                                        platform::ColorPtr white, platform::ColorPtr brightWhite) {
    // The pairs interleave normal and bright, two pairs to a row: black and bright black take
    // cells 0 and 1, red takes 2, and green starts the second row at 4. This is not the order of
    // the ANSI colour numbers, where the eight normal colours come first.
    return terminalPaletteImage({black, brightBlack, red, brightRed, green, brightGreen, yellow, brightYellow, blue,
                                 brightBlue, magenta, brightMagenta, cyan, brightCyan, white, brightWhite});
}

std::string_view platform::ErrorEnumInfo<VXColorPalette::Errors>::description(VXColorPalette::Errors error) {
    switch (error) {
        case VXColorPalette::Errors::invalidJSONFormat:
            return "Failed to parse JSON as it is not in the expected format.";
        case VXColorPalette::Errors::invalidJSONPaletteName:
            return "Failed to parse JSON as the required key \"paletteName\" was either not found on not in the "
                   "expected format.";
        case VXColorPalette::Errors::invalidJSONColors:
            return "Failed to parse JSON as the required key \"colors\" was either not found, empty or not in the "
                   "expected format.";
    }
    return {};
}
