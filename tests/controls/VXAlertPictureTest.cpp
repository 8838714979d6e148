/*
 * Draws alert windows into snapshots and reads the pixels back, to check that texts, buttons and
 * the critical sign are visible where their views lie. Each alert is shown modeless, so the test
 * keeps control while the window is on screen. View frames give the places to look at, and a
 * helper turns them into bitmap rows. Pressing the first button at the end closes the alert.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXAlert.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

class VXAlertPicture : public testkit::ApplicationTest {};

// Shows the alert modeless and gives its window.
WindowPtr shown(const std::shared_ptr<VXAlert>& alert) {
    // Needs neither a parent nor a handler. The window is reached through the platform button,
    // which belongs to this alert only once it has been shown.
    alert->showModeless(nullptr, nullptr);
    return alert->configuration()->firstButton()->nsButton()->window();
}

// Takes y counted upwards from the bottom, as in view frames, while bitmap rows count down from
// the top. In a bitmap 200 pixels high, y 0 reads row 199.
Pixel at(const BitmapImageRep& bitmap, double x, double y) {
    return bitmap.colorAt(static_cast<int>(x), static_cast<int>(bitmap.pixelsHigh() - 1 - y));
}

// Counts the pixels whose red value is below 110. The right and upper edges of the rectangle are
// left out.
int darkPixelsIn(const BitmapImageRep& bitmap, Rect rect) {
    int dark = 0;
    for (int x = static_cast<int>(rect.minX()); x < rect.maxX(); ++x)
        for (int y = static_cast<int>(rect.minY()); y < rect.maxY(); ++y)
            if (at(bitmap, x, y).red < 110) ++dark;
    return dark;
}

}  // namespace

TEST_F(VXAlertPicture, InformationalAndCriticalAlertsShowTitleTextAndButtonsInOrder) {
    struct Picture {
        std::string name;
        VXAlert::ConfigurationPtr configuration;
    };
    auto information = VXAlert::Configuration::information("The connection \"web-01\" was saved to the shared folder.",
                                                           "OK", "Show in Folder");
    auto critical = VXAlert::Configuration::critical(
        "The gateway refused the credentials. Check the user name and the password.", "Try Again", "Cancel");
    critical->setThirdButton(std::make_shared<VXAlert::Button>("Edit Credentials"));
    critical->setShowSuppressionButton(true);
    critical->setSuppressionButtonTitle("Do not ask again for this gateway");
    for (const auto& [name, configuration] :
         {Picture{"alert-informational", information}, Picture{"alert-critical", critical}}) {
        auto alert = std::make_shared<VXAlert>(configuration);
        auto window = shown(alert);
        ASSERT_TRUE(window);
        auto picture = testkit::writeSnapshot(*window, name);
        ASSERT_TRUE(picture);
        // The checks use the picture read back by its name, so both writing and reading have to
        // work.
        auto png = testkit::readSnapshot(name);
        ASSERT_TRUE(png);

        // The headline and the text are drawn where their labels are.
        std::vector<std::shared_ptr<TextField>> labels;
        for (const auto& view : window->contentView()->subviews())
            if (auto label = std::dynamic_pointer_cast<TextField>(view)) labels.push_back(label);
        // Guards the indexing below, which relies on the title's label being added before the
        // message's.
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0]->stringValue(), configuration->title());
        EXPECT_EQ(labels[1]->stringValue(), configuration->message());
        for (const auto& label : labels) EXPECT_GT(darkPixelsIn(*png, label->frame()), 20) << label->stringValue();

        // Buttons from the right in their order, each with its title drawn.
        std::vector<VXAlert::ButtonPtr> buttons{configuration->firstButton(), configuration->secondButton()};
        if (configuration->thirdButton()) buttons.push_back(configuration->thirdButton());
        // Each button's left edge must lie beyond the right edge of the next one, so they run
        // leftwards without touching. Writing `i + 1 < size` avoids subtracting from an unsigned
        // size.
        for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
            EXPECT_GT(buttons[i]->nsButton()->frame().minX(), buttons[i + 1]->nsButton()->frame().maxX());
        for (const auto& button : buttons) {
            EXPECT_EQ(button->nsButton()->title(), button->title());
            EXPECT_GT(darkPixelsIn(*png, button->nsButton()->frame()), 10) << button->title();
        }
        // The critical alert's caution sign is yellow at the icon's lower left.
        const Pixel badge = at(*png, 20 + 22, window->frame().height() - 20 - 64 + 10);
        if (configuration->style() == VXAlert::Style::critical) {
            EXPECT_GT(badge.red, 200);
            EXPECT_GT(badge.green, 150);
            EXPECT_LT(badge.blue, 100);
        } else {
            // A single bright channel is allowed here; only the yellow combination of all three is
            // ruled out.
            EXPECT_FALSE(badge.red > 200 && badge.green > 150 && badge.blue < 100);
        }
        buttons.front()->nsButton()->performClick();
    }
}
