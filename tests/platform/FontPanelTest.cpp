/*
 * Exercises a font manager, its font panel and the receivers of font changes together. A pick in
 * the panel makes the manager send changeFont: with itself as sender, to its target or else to the
 * key window's responders. The receiver then asks that sender to convert the font it holds, so the
 * manager supplies the change and the receiver keeps the result. The remaining tests cover the
 * panel's lifetime, the selected font and the accessory view.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/text/FontManager.h>
#include <OrvexSDKKit/platform/ui/panels/FontPanel.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using platform::Font;
using platform::FontManager;
using platform::FontPtr;
using platform::Object;

// Converts its font whenever a font manager says the font changed.
class FontUser : public Object {
public:
    // The sender is recorded first because the conversion reads it back from the list. It must be
    // a FontManager, since the cast result is used unchecked. The handler writes this->font to
    // reach the member, as the plain name means the constructor's parameter, which has been moved
    // from.
    explicit FontUser(FontPtr font) : font(std::move(font)) {
        registerSelector("changeFont:", [this](const platform::Arguments& arguments) {
            senders.push_back(std::any_cast<std::shared_ptr<Object>>(arguments.at(0)));
            this->font = std::dynamic_pointer_cast<FontManager>(senders.back())->convertFont(this->font);
            return std::any{};
        });
    }
    FontPtr font;
    std::vector<std::shared_ptr<Object>> senders;
};

// Each test has a manager of its own, so the shared one stays as it was.
class FontPanels : public testing::Test {
protected:
    std::shared_ptr<FontManager> manager = platform::create<FontManager>();
};

TEST_F(FontPanels, APanelIsMadeOnlyWhenAskedForAndThenStays) {
    // Passing false asks for an existing panel without making one.
    EXPECT_FALSE(manager->fontPanel(false));
    auto panel = manager->fontPanel(true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(manager->fontPanel(false), panel);
    EXPECT_EQ(manager->fontPanel(true), panel);
    EXPECT_FALSE(panel->isVisible());
    manager->orderFrontFontPanel(nullptr);
    EXPECT_TRUE(panel->isVisible());
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(manager->fontPanel(false), panel) << "closing keeps it";
}

TEST_F(FontPanels, ASystemWithoutAPanelAnswersNone) {
    // With making switched off, even an explicit request gives null, and ordering the panel front
    // must cope with having nothing to show.
    manager->setFontPanelCanBeMade(false);
    EXPECT_FALSE(manager->fontPanel(true));
    manager->orderFrontFontPanel(nullptr);
    EXPECT_FALSE(manager->fontPanel(false));
}

TEST_F(FontPanels, PicksReachTheTargetWhichConvertsItsOwnFont) {
    // The bold trait is stated outright, so later family picks have a style to carry over.
    auto bold = std::make_shared<Font>("Menlo-Bold", 11, std::nullopt, platform::FontTraits{true, false});
    auto user = std::make_shared<FontUser>(bold);
    // Without a pick the very same font object comes back.
    EXPECT_EQ(manager->convertFont(bold), bold) << "nothing picked yet";
    manager->setTarget(user);
    auto panel = manager->fontPanel(true);

    // A size pick leaves the face alone. The user stores the converted font, so size 18 is still
    // there when the family changes next.
    panel->userChoosesSize(18);
    ASSERT_EQ(user->senders.size(), 1u);
    EXPECT_EQ(user->senders[0], manager);
    EXPECT_EQ(user->font->fontName(), "Menlo-Bold");
    EXPECT_EQ(user->font->pointSize(), 18);

    panel->userChoosesFamily("Times");
    EXPECT_EQ(user->font->fontName(), "Times-Bold") << "the family's face in the same style";
    EXPECT_EQ(user->font->pointSize(), 18);
    EXPECT_TRUE(user->font->traits().bold);

    // The family is picked by its displayed name with a space, while the face name is written
    // without one.
    panel->userChoosesFamily("System Font");
    EXPECT_EQ(user->font->fontName(), "SystemFont-Bold");
    EXPECT_FALSE(manager->convertFont(nullptr));
    EXPECT_TRUE(manager->selectedFont()->isEqual(*Font::systemFont(0)))
        << "a pick changes the receiver's font, not the manager's selection";
}

TEST_F(FontPanels, WithoutATargetPicksGoAlongTheKeyWindowsResponders) {
    // The window has to be key, because an untargeted message starts its search for a responder
    // there.
    auto window = platform::create<platform::Window>(platform::Rect{0, 0, 200, 100});
    window->makeKeyAndOrderFront();
    std::vector<std::shared_ptr<Object>> senders;
    window->registerSelector("changeFont:", [&](const platform::Arguments& arguments) {
        senders.push_back(std::any_cast<std::shared_ptr<Object>>(arguments.at(0)));
        return std::any{};
    });
    manager->fontPanel(true)->userChoosesSize(12);
    EXPECT_EQ(senders, (std::vector<std::shared_ptr<Object>>{manager}));

    // A target that does not answer ends the message there.
    auto deaf = std::make_shared<Object>();
    // The count stays at one after this second pick, so the window is not tried as a fallback once
    // a target is set.
    manager->setTarget(deaf);
    manager->fontPanel(true)->userChoosesSize(14);
    EXPECT_EQ(senders.size(), 1u);
    window->orderOut();
}

TEST_F(FontPanels, SelectingRemembersWhetherSeveralFontsAreSelected) {
    auto menlo = std::make_shared<Font>("Menlo", 11);
    manager->setSelectedFont(menlo, true);
    EXPECT_EQ(manager->selectedFont(), menlo);
    EXPECT_TRUE(manager->isMultiple());
    // Leaving out the second argument means a single font, and clears the flag set before.
    manager->setSelectedFont(menlo);
    EXPECT_FALSE(manager->isMultiple());
}

TEST_F(FontPanels, TheAccessoryViewSitsAtTheFootOfTheContent) {
    auto panel = manager->fontPanel(true);
    auto content = panel->contentView();
    ASSERT_TRUE(content);
    // Starts 50 wide and is stretched to the content's width. Its bottom edge is compared through
    // maxY because y grows downwards here.
    auto accessory = std::make_shared<platform::View>(platform::Rect{0, 0, 50, 40});
    panel->setAccessoryView(accessory);
    EXPECT_EQ(panel->accessoryView(), accessory);
    EXPECT_EQ(accessory->superview(), content);
    EXPECT_EQ(accessory->frame().width(), content->bounds().width());
    EXPECT_EQ(accessory->frame().maxY(), content->bounds().maxY()) << "the content lists run top down";
    auto other = std::make_shared<platform::View>(platform::Rect{0, 0, 50, 30});
    // Replacing the accessory must detach the old view from the content, and setting null must do
    // the same for the last one.
    panel->setAccessoryView(other);
    EXPECT_EQ(accessory->superview(), nullptr);
    panel->setAccessoryView(nullptr);
    EXPECT_EQ(other->superview(), nullptr);
    EXPECT_FALSE(panel->accessoryView());
}

}  // namespace
