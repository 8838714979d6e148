/*
 * Shows an object's stored colour in a picker button and writes the user's choice back through
 * three properties. Loading gives the button its texts, palettes and the parent's colours, then
 * turns the three properties into one selection. Saving goes the other way: choiceOf turns the
 * selection into a StoredColor, the earlier values are read, and writeTogether stores the new ones
 * with an undo for each. Both directions must agree on how a choice is spread over the properties,
 * so a change to one side needs the matching change on the other.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageColorButtonField.h>

#include <cctype>
#include <optional>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/palettes/VXColorManager.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>
#include <OrvexSDKKit/propertypages/fields/detail/KeysWrittenTogether.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/services/VXSDKLocalizationService.h>

namespace {

using Impl = VXPropertyPageColorButtonFieldImpl;

// The English text is both the lookup key and the fallback, so a null localizer still gives a
// readable label.
std::string localized(VXLocalizer* localizer, const char* text) {
    return localizer ? localizer->localize(text) : std::string(text);
}

// "Color…": the label and tool tip name the button that opens a list.
std::string colorEllipsisText(VXLocalizer* localizer) { return localized(localizer, "Color") + "\u2026"; }

// A stored colour text as a colour; text that is none is no colour.
platform::ColorPtr parsed(const std::string& text) {
    platform::ErrorPtr ignored;
    return vx_initWithHexString(text, &ignored);
}

// The colours the inherit entry shows: the parent's palette colour with
// its dark variant, else the parent's own colour text; black and white when
// there is no parent or it has neither.
struct InheritedColors {
    platform::ColorPtr light = platform::Color::black();
    platform::ColorPtr dark = platform::Color::white();
};

InheritedColors inheritedColors(VXDataContainer& container, const VXColorManager& manager) {
    InheritedColors colors;
    platform::ErrorPtr ignored;
    const auto parent = container.parentWithError(&ignored);
    if (!parent) return colors;
    const auto name = VXDataPropertyValues::String::read(*parent, Impl::dataKeyColorName);
    if (const auto named = manager.colorNamed(name)) {
        colors.light = named->color();
        // A palette colour without a dark variant replaces the light colour only; the dark one
        // stays white.
        if (const auto dark = named->darkColor()) colors.dark = dark;
        return colors;
    }
    // Reached only when the parent's name matches no palette colour. The text holds a single
    // colour, so a parent with "#336699" gives that as light and leaves dark white.
    if (auto color = parsed(VXDataPropertyValues::String::read(*parent, Impl::dataKeyColor))) colors.light = color;
    return colors;
}

// A read that raises an ErrorException counts as false, so loading goes on to the palette, custom
// and automatic cases instead of stopping.
bool readsTrue(VXDataContainer& container, const std::string& key) {
    try {
        return container.boolFor(key);
    } catch (const platform::ErrorException&) {
        return false;
    }
}

// What a selection stores: the palette colour's full name, the colour text.
struct StoredColor {
    std::string name;
    std::string color;
    bool fromParent = false;
};

std::string upperCase(std::string text) {
    // The cast matters because char may be signed, and toupper is undefined for negative values
    // other than EOF.
    for (auto& character : text) character = char(std::toupper(static_cast<unsigned char>(character)));
    return text;
}

// A palette colour as the view shows it now, for readers that do not know
// the palette. A colour without an sRGB form raises.
StoredColor paletteChoice(const VXColorPickerSelection& selection, const platform::View& view) {
    const auto& color = selection.colorPaletteColor();
    // A selection without a colour becomes an empty choice, which is stored just like automatic.
    if (!color) return {};
    StoredColor choice{color->fullName(), {}};
    // The text depends on the appearance at the moment of saving, so one palette colour can be
    // stored with different texts in light and dark mode. Without an appearance or a resolved
    // colour, the name is stored with an empty text.
    const auto appearance = view.effectiveAppearance();
    if (!appearance) return choice;
    if (const auto resolved = color->colorForAppearance(*appearance)) choice.color = vx_hexString(*resolved, false);
    return choice;
}

StoredColor choiceOf(const VXColorPickerSelection& selection, const platform::View& view) {
    switch (selection.selectionType()) {
        case VXColorPickerSelectionType::inherit: return {{}, {}, true};
        // Automatic has no mark of its own: it is an empty name, an empty text and a false flag,
        // which loading reads back as automatic because no other case matches.
        case VXColorPickerSelectionType::automatic: return {};
        case VXColorPickerSelectionType::paletteColor: return paletteChoice(selection, view);
        case VXColorPickerSelectionType::custom: {
            platform::ErrorPtr ignored;
            return {{}, vx_hexStringIncludingAlpha(selection.customColor(), false, &ignored).value_or("")};
        }
    }
    return {};
}

// The writes of a choice in the order readers of the object expect; the
// inherit choice empties name and colour before it sets the flag.
void writeTogether(VXDataContainer& container, const StoredColor& choice, const StoredColor& earlier) {
    auto flag = [&container](bool value) {
        return [&container, value](platform::ErrorPtr* error) {
            return container.setBool(value, Impl::dataKeyColorFromParent, error);
        };
    };
    // The value is captured by reference, so each string passed in must live until
    // detail::writeTogether has returned. The name and colour locals below and the caller's
    // earlier values do; the key is copied.
    auto text = [&container](const std::string& value, const std::string& key) {
        return [&container, &value, key](platform::ErrorPtr* error) { return container.setString(value, key, error); };
    };
    // A static string lets name bind as a reference to either operand without making a temporary.
    static const std::string empty;
    const auto& name = choice.fromParent ? empty : choice.name;
    const auto color = choice.fromParent ? empty : upperCase(choice.color);
    // Each entry pairs a write with the one that restores the earlier value. A custom "#ff8800"
    // writes false, an empty name and "#FF8800"; the inherit choice writes false, two empty
    // strings and then true. The flag is cleared first, so name and colour are never written while
    // it still says inherit.
    std::vector<detail::TogetherWrite> writes{
        {flag(false), flag(earlier.fromParent)},
        {text(name, Impl::dataKeyColorName), text(earlier.name, Impl::dataKeyColorName)},
        {text(color, Impl::dataKeyColor), text(earlier.color, Impl::dataKeyColor)},
    };
    if (choice.fromParent) writes.push_back({flag(true), flag(earlier.fromParent)});
    detail::writeTogether(writes);
}

}  // namespace

VXPropertyPageColorButtonField::VXPropertyPageColorButtonField(const std::shared_ptr<VXLocalizer>& localizer) {
    // These are the same three keys that loading reads and saving writes; a key added there
    // belongs here too.
    setPropertyNames({Impl::dataKeyColor, Impl::dataKeyColorName, Impl::dataKeyColorFromParent});
    setLabelText(colorEllipsisText(localizer.get()));
    setTooltipText(colorEllipsisText(localizer.get()));
    setBulkEditText(localized(localizer.get(), "Color"));
}

VXPropertyPageColorButtonField::VXPropertyPageColorButtonField() {
    platform::fatal("VXPropertyPageColorButtonField must be created with a localizer");
}

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageColorButtonField::makeImplementation() {
    return detail::implementationFor<VXPropertyPageColorButtonFieldImpl>(*this);
}

VXPropertyPageColorButtonFieldImpl::VXPropertyPageColorButtonFieldImpl(
    std::shared_ptr<VXPropertyPageColorButtonField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {
    // A missing localization service leaves localizer_ null, and the button then shows the English
    // texts.
    if (const auto& localization = VXSDKServices::shared()->localizationService())
        localizer_ = localization->localizer();
}

void VXPropertyPageColorButtonFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleEnabled<VXColorPickerButton>(*field_, field, detail::Toggle::enabled, enabled);
}

void VXPropertyPageColorButtonFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    detail::toggleEnabled<VXColorPickerButton>(*field_, field, detail::Toggle::readOnly, readOnly);
}

void VXPropertyPageColorButtonFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    // When the gate refuses, the button stays as it is and didLoadDynamic is not called from here.
    if (!detail::bindingRuns(detail::loading, description, field, dataContainer)) return;
    auto button = std::dynamic_pointer_cast<VXColorPickerButton>(description.view());
    if (!button) return;
    // This check comes after the view check, so a field whose view is not a picker button returns
    // before it.
    if (!dataContainer) VXGenericError::raiseHostFailure(nullptr);
    auto& container = *dataContainer;
    auto* localizer = localizer_.get();
    button->setRefusesFirstResponder(true);
    button->setToolTip(colorEllipsisText(localizer));
    button->setLocalizedTextAutomatic(localized(localizer, "Automatic"));
    button->setLocalizedTextInheritColor(localized(localizer, "Use Color from Parent Folder"));
    button->setLocalizedTextCustomColor(localized(localizer, "Custom Color"));
    button->setLocalizedTextSelectCustomColor(localized(localizer, "Select Custom Color"));
    const auto& manager = *VXColorManager::shared();
    auto palettes = manager.colorPalettes();
    // With no palettes from the manager, the button gets an empty collection instead of null.
    button->setColorPalettes(palettes ? palettes : std::make_shared<VXColorPaletteCollection>());

    const auto paletteColor = manager.colorNamed(VXDataPropertyValues::String::read(container, dataKeyColorName));
    const auto palette = paletteColor ? paletteColor->colorPalette() : nullptr;
    const auto customColor = parsed(VXDataPropertyValues::String::read(container, dataKeyColor));
    const auto inherited = inheritedColors(container, manager);

    button->setAutomaticColor(manager.automaticColor());
    button->setAutomaticDarkColor(manager.automaticDarkColor());
    button->setInheritedColor(inherited.light);
    button->setInheritedDarkColor(inherited.dark);
    // Black only fills the custom entry when no colour is stored. The selection below tests
    // customColor itself, so this default cannot turn an automatic colour into a custom one.
    button->setCustomColor(customColor ? customColor : platform::Color::black());

    // The order decides which property wins: the flag beats the name, and the name beats the text.
    // If the stored name is no longer in a palette but the text is "#FF0000", the object loads as
    // custom red. Automatic is what remains.
    VXColorPickerSelectionPtr selection;
    if (readsTrue(container, dataKeyColorFromParent))
        selection = VXColorPickerSelection::inheritColorSelection();
    else if (paletteColor && palette)
        selection = VXColorPickerSelection::selectionWithColor(paletteColor, palette);
    else if (customColor)
        selection = VXColorPickerSelection::selectionWithCustomColor(customColor);
    else
        selection = VXColorPickerSelection::automaticColorSelection();
    button->setSelection(selection);
    description.didLoadDynamic(field, dataContainer);
}

void VXPropertyPageColorButtonFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    if (!detail::bindingRuns(detail::saving, description, field, dataContainer)) return;
    auto button = std::dynamic_pointer_cast<VXColorPickerButton>(description.view());
    const auto selection = button ? button->selection() : nullptr;
    // With no picker button or no selection there is nothing to store: the properties keep their
    // values and didSaveDynamic is not called.
    if (!selection) return;
    if (!dataContainer) VXGenericError::raiseHostFailure(nullptr);
    // The button is also passed as the view whose appearance resolves a palette colour to its
    // text.
    const auto choice = choiceOf(*selection, *button);
    // Read first: a refused write puts these back.
    auto& container = *dataContainer;
    StoredColor earlier;
    earlier.fromParent = detail::earlierBool(container, dataKeyColorFromParent);
    earlier.name = detail::earlierValue(container, &VXDataContainer::stringForKey, dataKeyColorName);
    earlier.color = detail::earlierValue(container, &VXDataContainer::stringForKey, dataKeyColor);
    writeTogether(container, choice, earlier);
    description.didSaveDynamic(field, dataContainer);
}

// --- Factories without a control ---

std::shared_ptr<VXPropertyPageColorButtonField> VXPropertyPageField::colorButton(
    const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageColorButtonField>& configure) {
    auto field = platform::create<VXPropertyPageColorButtonField>(localizer);
    // The configure callback runs after the constructor has set names and texts, so it can
    // override them.
    if (configure) configure(*field);
    return field;
}

std::shared_ptr<VXPropertyPageColorButtonField> VXPropertyPageField::colorButton(
    const Configure<VXPropertyPageColorButtonField>& configure) {
    // Without the service a null localizer is passed on, which still gives a field, with English
    // texts.
    const auto& localization = VXSDKServices::shared()->localizationService();
    return colorButton(localization ? localization->localizer() : nullptr, configure);
}
