/*
 * Draws a two-column list of font families and sizes and passes the user's picks to a font
 * manager. Picks travel one way: the choose methods tell the manager, and the content view reads
 * the manager's selected font back at its next draw to decide which rows to mark. Panel and view
 * both hold the manager weakly, so once it is gone picks are dropped and no row is marked.
 */
#include <OrvexSDKKit/platform/ui/panels/FontPanel.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/detail/PangoFonts.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/text/FontManager.h>

namespace platform {

namespace {

constexpr double rowHeight = 20;
constexpr double headerHeight = 26;
constexpr double sizeColumnWidth = 70;

// A whole size loses its decimals, so 12.0 gives "12". Any other size keeps the six decimals of
// std::to_string: 10.5 rounds to 11, differs from it, and gives "10.500000".
std::string sizeText(double size) {
    const double whole = std::round(size);
    return whole == size ? std::to_string(static_cast<long long>(whole)) : std::to_string(size);
}

// The two lists: families at the left, sizes at the right, the selected
// font's family and size marked.
class FontPanelContentView final : public View {
public:
    FontPanelContentView(const std::shared_ptr<FontManager>& manager, Rect frame) : View(frame), manager_(manager) {}
    bool isFlipped() const override { return true; }

    void draw(Rect, GraphicsContext&) override {
        auto manager = manager_.lock();
        const FontPtr selected = manager ? manager->selectedFont() : nullptr;
        // Only the family half of the face name is compared below. With no selected font it stays
        // empty, which matches no row.
        const std::string family = selected ? detail::splitFaceName(selected->fontName()).first : std::string();
        const auto font = Font::systemFont(Font::systemFontSize());
        const auto header = Font::systemFont(Font::smallSystemFontSize());
        const Rect b = bounds();
        // The size column has a fixed width and the families take the rest: at a width of 300 the
        // split is at 230, so resizing changes only the family column.
        const double split = b.width() - sizeColumnWidth;
        Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
            drawing::fillRect(b, *Color::windowBackground());
            drawing::drawText("Family", *header, *Color::secondaryLabel(), {10, 6, split - 20, 16}, true, false);
            drawing::drawText("Size", *header, *Color::secondaryLabel(), {split + 6, 6, sizeColumnWidth - 12, 16}, true,
                              false);
            drawing::fillRect({split, 0, 1, b.height()}, *Color::separator());
            auto row = [&](const std::string& text, bool marked, Rect frame) {
                if (marked) drawing::fillRect(frame, *Color::selectedContentBackground());
                drawing::drawText(text, *font, marked ? *Color::white() : *Color::label(), frame.insetBy(6, 2), true,
                                  false);
            };
            double y = headerHeight;
            for (const auto& each : FontPanel::families()) {
                // The system font's face name starts with "SystemFont" but its row reads "System
                // Font", so plain equality would never mark it. rfind from position 0 is a prefix
                // test.
                const bool marked = each == family || (family.rfind("SystemFont", 0) == 0 && each == "System Font");
                row(each, marked, {4, y, split - 8, rowHeight});
                y += rowHeight;
            }
            y = headerHeight;
            for (double size : FontPanel::sizes()) {
                // The comparison is exact, so a selected size that is not in the list, such as
                // 12.5, marks no row.
                row(sizeText(size), selected && selected->pointSize() == size,
                    {split + 4, y, sizeColumnWidth - 8, rowHeight});
                y += rowHeight;
            }
        });
    }
    std::string className() const override { return "FontPanelContentView"; }

private:
    std::weak_ptr<FontManager> manager_;
};

}  // namespace

FontPanel::FontPanel(CreationKey key, const std::shared_ptr<FontManager>& manager)
    : Window(key, Rect{0, 0, 300, 240}, titled | closable | resizable | utilityWindow), manager_(manager) {}

void FontPanel::setUp() {
    Window::setUp();
    setTitle("Fonts");
    setContentView(std::make_shared<FontPanelContentView>(manager_.lock(), Rect{{0, 0}, frame().size}));
}

const std::vector<std::string>& FontPanel::families() {
    // Allocated once and never freed, so the returned reference stays valid even while other
    // statics are destroyed at exit. The same holds for the sizes.
    static const auto& names = *new std::vector<std::string>{"System Font", "Helvetica", "Menlo", "Times"};
    return names;
}

const std::vector<double>& FontPanel::sizes() {
    static const auto& sizes = *new std::vector<double>{9, 10, 11, 12, 13, 14, 18, 24};
    return sizes;
}

void FontPanel::setAccessoryView(std::shared_ptr<View> view) {
    if (accessoryView_ == view) return;
    // The old view must leave before the member is overwritten, since afterwards nothing here
    // could reach it to remove it.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    auto content = contentView();
    if (!accessoryView_ || !content) return;
    // At the foot, across the content.
    const Rect b = content->bounds();
    const double height = accessoryView_->frame().height();
    // Keeps the view's own height but stretches it to the content's width. The foot is at the
    // largest y in a flipped view: a height of 40 in a content of 240 gives y 200, against 0 when
    // unflipped.
    accessoryView_->setFrame({0, content->isFlipped() ? b.height() - height : 0, b.width(), height});
    content->addSubview(accessoryView_);
}

void FontPanel::userChoosesFamily(const std::string& family) {
    // The system family goes by its face name.
    const std::string name = family == "System Font" ? "SystemFont" : family;
    // The empty optional stands for the part the user did not pick, here the size. userChoosesSize
    // leaves out the family in the same way.
    if (auto manager = manager_.lock()) manager->userPicked({name, std::nullopt});
}

void FontPanel::userChoosesSize(double pointSize) {
    if (auto manager = manager_.lock()) manager->userPicked({std::nullopt, pointSize});
}

}  // namespace platform
