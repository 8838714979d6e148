#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>

#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>

namespace platform {

// The platform's raw values.
enum class ButtonType : std::uint64_t {
    momentaryLight = 0,
    pushOnPushOff = 1,
    toggle = 2,
    switch_ = 3,
    radio = 4,
    momentaryChange = 5,
    onOff = 6,
    momentaryPushIn = 7,
    accelerator = 8,
    multiLevelAccelerator = 9,
};

enum class BezelStyle : std::uint64_t {
    automatic = 0,
    push = 1,
    flexiblePush = 2,
    disclosure = 5,
    shadowlessSquare = 6,
    circular = 7,
    texturedSquare = 8,
    helpButton = 9,
    smallSquare = 10,
    toolbar = 11,
    accessoryBarAction = 12,
    accessoryBar = 13,
    pushDisclosure = 14,
    badge = 15,
};

enum class ImagePosition : std::uint64_t {
    noImage = 0,
    imageOnly = 1,
    imageLeft = 2,
    imageRight = 3,
    imageBelow = 4,
    imageAbove = 5,
    imageOverlaps = 6,
    imageLeading = 7,
    imageTrailing = 8,
};

// The cell of a button: titles and images for both states, how state and
// highlight show, the bezel, and the key equivalent that presses it.
class ORVEXSDKKIT_EXPORT ButtonCell : public Cell {
public:
    // A push button titled "Button".
    ButtonCell();
    explicit ButtonCell(std::string textCell);
    explicit ButtonCell(ImagePtr imageCell);
    // From an archive: a cell made with ButtonCell() and the archive's keys.
    explicit ButtonCell(ArchiveDecoder& decoder);
    // The cell's keys, then "buttonType", "bezelStyle" (raw values),
    // "title", "state" and "keyEquivalent".
    void decodeCellState(ArchiveDecoder& decoder) override;

    CellPtr copy() const override { return std::shared_ptr<Cell>(new ButtonCell(*this)); }

    // Sets how the cell highlights and shows its state, as the type implies.
    void setButtonType(ButtonType type);
    ButtonType buttonType() const { return state_.buttonType; }

    // The title is the cell's string value; setting it drops a styled title.
    std::string title() const { return stringValue(); }
    void setTitle(std::string title) { setStringValue(std::move(title)); }
    void setStringValue(std::string value) override;
    const std::string& alternateTitle() const { return state_.alternateTitle; }
    void setAlternateTitle(std::string title);
    // The title styled; none set gives the title in the cell's font. Setting
    // a styled title sets the title to its text.
    AttributedStringPtr attributedTitle() const;
    void setAttributedTitle(AttributedStringPtr title);
    AttributedStringPtr attributedAlternateTitle() const;
    void setAttributedAlternateTitle(AttributedStringPtr title);

    ImagePtr alternateImage() const { return state_.alternateImage; }
    void setAlternateImage(ImagePtr image) { state_.alternateImage = std::move(image); }
    ImagePosition imagePosition() const { return state_.imagePosition; }
    void setImagePosition(ImagePosition position) { state_.imagePosition = position; }
    ImageScaling imageScaling() const { return state_.imageScaling; }
    void setImageScaling(ImageScaling scaling) { state_.imageScaling = scaling; }
    bool imageDimsWhenDisabled() const { return state_.imageDimsWhenDisabled; }
    void setImageDimsWhenDisabled(bool value) { state_.imageDimsWhenDisabled = value; }

    const std::string& keyEquivalent() const { return state_.keyEquivalent; }
    void setKeyEquivalent(std::string key) { state_.keyEquivalent = std::move(key); }
    EventModifierFlags keyEquivalentModifierMask() const { return state_.keyEquivalentModifierMask; }
    void setKeyEquivalentModifierMask(EventModifierFlags mask) { state_.keyEquivalentModifierMask = mask; }

    bool isTransparent() const { return state_.transparent; }
    void setTransparent(bool value) { state_.transparent = value; }
    // The name of the sound played on a click; none plays nothing.
    const std::optional<std::string>& sound() const { return state_.sound; }
    void setSound(std::optional<std::string> sound) { state_.sound = std::move(sound); }
    CellStyleMask showsStateBy() const { return state_.showsStateBy; }
    void setShowsStateBy(CellStyleMask mask) { state_.showsStateBy = mask; }
    CellStyleMask highlightsBy() const { return state_.highlightsBy; }
    void setHighlightsBy(CellStyleMask mask) { state_.highlightsBy = mask; }
    BezelStyle bezelStyle() const { return state_.bezelStyle; }
    void setBezelStyle(BezelStyle style) { state_.bezelStyle = style; }
    bool showsBorderOnlyWhileMouseInside() const { return state_.showsBorderOnlyWhileMouseInside; }
    void setShowsBorderOnlyWhileMouseInside(bool value) { state_.showsBorderOnlyWhileMouseInside = value; }
    ColorPtr bezelColor() const { return state_.bezelColor; }
    void setBezelColor(ColorPtr color) { state_.bezelColor = std::move(color); }
    bool hasDestructiveAction() const { return state_.destructive; }
    void setHasDestructiveAction(bool value) { state_.destructive = value; }

    // Whether the state shows: the alternate title and image replace the
    // title and image while the state is on and the cell shows its state by
    // its contents, or while it is highlighted and highlights by contents.
    bool showsAlternate() const;

    // The bezel (when bordered and not transparent), then the interior.
    void drawWithFrame(Rect frame, View& view) override;
    virtual void drawBezelWithFrame(Rect frame, View& view);
    // Image and title placed by the image position.
    void drawInteriorWithFrame(Rect frame, View& view) override;
    virtual void drawImage(const Image& image, Rect frame, View& view);
    // Returns the rectangle the title took.
    virtual Rect drawTitle(const AttributedString& title, Rect frame, View& view);
    Size cellSizeForBounds(Rect bounds) const override;
    std::string className() const override { return "ButtonCell"; }

protected:
    ButtonCell(const ButtonCell& other) = default;

private:
    struct State {
        ButtonType buttonType = ButtonType::momentaryPushIn;
        std::string alternateTitle;
        AttributedStringPtr attributedTitle;
        AttributedStringPtr attributedAlternateTitle;
        ImagePtr alternateImage;
        ImagePosition imagePosition = ImagePosition::noImage;
        ImageScaling imageScaling = ImageScaling::proportionallyDown;
        bool imageDimsWhenDisabled = true;
        std::string keyEquivalent;
        EventModifierFlags keyEquivalentModifierMask = 0;
        bool transparent = false;
        std::optional<std::string> sound;
        CellStyleMask showsStateBy = CellStyle::noCell;
        CellStyleMask highlightsBy = CellStyle::pushInCell | CellStyle::changeGrayCell;
        BezelStyle bezelStyle = BezelStyle::push;
        bool showsBorderOnlyWhileMouseInside = false;
        ColorPtr bezelColor;
        bool destructive = false;
    };
    State state_;
};

using ButtonCellPtr = std::shared_ptr<ButtonCell>;

}  // namespace platform
