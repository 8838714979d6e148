#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>

namespace platform {

class FontPanel;

// The application's font manager: the font the font panel shows, and the
// panel itself. A pick in the panel sends "changeFont:" with the manager
// to the target (held weakly), or along the key window's responder chain
// when there is none; the receiver converts its font with convertFont().
// Its delegate is reached only through the messages "delegate" and
// "setDelegate:", which the platform no longer publishes; it is held weakly.
class ORVEXSDKKIT_EXPORT FontManager : public Object {
public:
    static std::shared_ptr<FontManager> shared();

    // Made with create(): the set-up registers the delegate's messages.
    explicit FontManager(CreationKey) {}
    void setUp() override;

    // The platform's trait mask bits.
    static constexpr std::uint32_t italicFontMask = 1;
    static constexpr std::uint32_t boldFontMask = 2;

    // The same face and size with the traits of the mask switched on (or
    // off); the other traits are kept. None gives none.
    FontPtr convertFontToHaveTrait(const FontPtr& font, std::uint32_t traitMask) const;
    FontPtr convertFontToNotHaveTrait(const FontPtr& font, std::uint32_t traitMask) const;

    FontPtr selectedFont() const { return selectedFont_; }
    void setSelectedFont(FontPtr font) { setSelectedFont(std::move(font), false); }
    // Whether the selection holds several fonts, the selected one among them.
    void setSelectedFont(FontPtr font, bool isMultiple);
    bool isMultiple() const { return isMultiple_; }

    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }

    // The panel, made when `create` asks for it; none before that, and none
    // on a system that cannot make one.
    std::shared_ptr<FontPanel> fontPanel(bool create);
    // Shows the panel, made when needed, in front of the other windows.
    void orderFrontFontPanel(const std::shared_ptr<Object>& sender);
    // Whether the system can make the panel (it can at first).
    void setFontPanelCanBeMade(bool canBeMade) { panelCanBeMade_ = canBeMade; }

    // The font with the user's last pick in the panel applied: another
    // family keeps the size and the traits, another size the face. Before
    // any pick the font comes back as it is; none gives none.
    FontPtr convertFont(const FontPtr& font) const;

    std::string className() const override { return "FontManager"; }

private:
    friend class FontPanel;
    struct Pick {
        std::optional<std::string> family;
        std::optional<double> pointSize;
    };
    void userPicked(Pick pick);

    FontPtr selectedFont_ = Font::systemFont(0);
    bool isMultiple_ = false;
    std::weak_ptr<Object> delegate_;
    std::weak_ptr<Object> target_;
    std::shared_ptr<FontPanel> panel_;
    bool panelCanBeMade_ = true;
    Pick lastPick_;
};

using FontManagerPtr = std::shared_ptr<FontManager>;

}  // namespace platform
