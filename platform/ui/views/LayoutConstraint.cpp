/*
 * Builds layout constraints from an archive, from explicit terms or from a visual format string,
 * and picks the views that hold them. For a format string, a Parser makes one pass from left to
 * right and leaves a list of elements and a list of gaps, which are then turned into size and
 * spacing constraints. These come back uninstalled, and the caller hands them to
 * activateConstraints. Items are held by weak references, so a constraint does not keep its views
 * alive.
 */
#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>

#include <cctype>
#include <optional>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/views/LayoutGuide.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

LayoutConstraint::LayoutConstraint(ArchiveDecoder& decoder)
    : LayoutConstraint(
          decoder.decodeObject("firstItem"),
          decoder.decodeEnumIfPresent("firstAttribute", Attribute::centerY).value_or(Attribute::notAnAttribute),
          decoder.decodeEnumIfPresent("relation", Relation::greaterThanOrEqual, Relation::lessThanOrEqual)
              .value_or(Relation::equal),
          decoder.decodeObjectIfPresent("secondItem"),
          decoder.decodeEnumIfPresent("secondAttribute", Attribute::centerY).value_or(Attribute::notAnAttribute),
          decoder.decodeIfPresent<double>("multiplier").value_or(1),
          decoder.decodeIfPresent<double>("constant").value_or(0)) {
    // Priority is no argument of the delegated constructor, so it is set afterwards; without the
    // key the member's default of 1000 stays.
    if (auto priority = decoder.decodeIfPresent<double>("priority")) setPriority(static_cast<float>(*priority));
}

LayoutConstraint::LayoutConstraint(const std::shared_ptr<Object>& firstItem, Attribute firstAttribute,
                                   Relation relation, const std::shared_ptr<Object>& secondItem,
                                   Attribute secondAttribute, double multiplier, double constant)
    : firstItem_(firstItem),
      firstAttribute_(firstAttribute),
      relation_(relation),
      secondItem_(secondItem),
      secondAttribute_(secondAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

// The cast gives null for a layout guide as well as for an item that has gone, so code that must
// handle guides uses firstObject.
std::shared_ptr<View> LayoutConstraint::firstItem() const { return std::dynamic_pointer_cast<View>(firstObject()); }

std::shared_ptr<View> LayoutConstraint::secondItem() const { return std::dynamic_pointer_cast<View>(secondObject()); }

void LayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        auto first = View::layoutView(constraint->firstObject());
        auto second = View::layoutView(constraint->secondObject());
        // A constraint without a second object, such as a fixed width, goes on the first item's
        // own view. With two items the shared ancestor holds it. A null holder is passed over
        // without an error.
        auto holder = !first ? nullptr : !constraint->secondObject() ? first : first->ancestorSharedWithView(second);
        if (holder) holder->addConstraints({constraint});
    }
}

namespace {

// Standard spacing between two views, and between a view and its superview's edge.
constexpr double standardSiblingSpacing = 8;
constexpr double standardEdgeSpacing = 20;

// Does not return, so the parser can go on after a check without handling the failed case.
[[noreturn]] void formatError(const std::string& format, const std::string& why) {
    throw Exception("InvalidArgumentException", "Unable to parse constraint format: " + why + "\n" + format);
}

// One parsed "|" or "[name]". A superview edge has no view here, because the superview is only
// found later through the neighbouring view.
struct Element {
    bool isSuperview = false;
    std::shared_ptr<View> view;
    std::optional<double> size;
};

// Reads the format with a single cursor, pos_, that moves forward. It keeps references to the
// caller's string and maps, so it must not outlive them.
class Parser {
public:
    Parser(const std::string& format, const std::map<std::string, double>& metrics,
           const std::map<std::string, std::shared_ptr<View>>& views)
        : format_(format), metrics_(metrics), views_(views) {}

    bool vertical = false;
    std::vector<Element> elements;
    std::vector<std::optional<double>> gaps;  // gaps[i] lies between elements[i] and elements[i+1]; nullopt = standard

    // For "|-[a]-10-[b]|" the elements are superview, a, b, superview and the gaps are standard,
    // 10 and 0. On success there is one gap fewer than there are elements, which the caller relies
    // on when it indexes gaps.
    void parse() {
        if (format_.rfind("V:", 0) == 0) {
            vertical = true;
            pos_ = 2;
        } else if (format_.rfind("H:", 0) == 0) {
            pos_ = 2;
        }
        bool expectElement = true;
        // Three states are needed: outer empty means no connection was read, outer set with inner
        // empty means a plain "-", and both set means an explicit distance.
        std::optional<std::optional<double>> pendingGap;  // set once a connection was read
        while (pos_ < format_.size()) {
            char c = format_[pos_];
            if (c == '|' || c == '[') {
                // The gap is stored when the element after it arrives, so the first element adds
                // none. Elements that touch, as in "[a][b]", get 0 and not the standard spacing.
                if (!elements.empty()) gaps.push_back(pendingGap.value_or(std::optional<double>(0.0)));
                pendingGap.reset();
                elements.push_back(c == '|' ? superview() : view());
                expectElement = false;
            } else if (c == '-') {
                // Rejects a connection at the very start and a second one straight after another.
                if (expectElement || pendingGap) formatError(format_, "a connection needs a view on each side");
                pendingGap = connection();
                expectElement = true;
            } else {
                formatError(format_, std::string("unexpected character '") + c + "'");
            }
        }
        if (pendingGap) formatError(format_, "a connection at the end has nothing to connect to");
        if (elements.empty()) formatError(format_, "no views");
    }

private:
    Element superview() {
        ++pos_;
        Element element;
        element.isSuperview = true;
        return element;
    }

    Element view() {
        ++pos_;
        std::string name = identifier();
        auto found = views_.find(name);
        // A key that maps to a null view is treated like a missing key, so a parsed view element
        // has a non-null view.
        if (found == views_.end() || !found->second)
            formatError(format_, name + " is not a key in the views dictionary");
        Element element;
        element.view = found->second;
        if (pos_ < format_.size() && format_[pos_] == '(') {
            ++pos_;
            // The "==" is optional: "[a(==50)]" and "[a(50)]" give the same size. Other relations
            // are not accepted and fail in number().
            if (pos_ + 1 < format_.size() && format_.compare(pos_, 2, "==") == 0) pos_ += 2;
            element.size = number();
            expect(')');
        }
        expect(']');
        return element;
    }

    std::optional<double> connection() {
        ++pos_;  // the first "-"
        // Looking one character ahead tells "-" from "-N-". If an element follows at once, the
        // dash stands alone; otherwise a value and a closing dash must come.
        if (pos_ < format_.size() && (format_[pos_] == '[' || format_[pos_] == '|')) return std::nullopt;
        double value = number();
        expect('-');
        return value;
    }

    double number() {
        // A leading letter means a metric name. Literals have no sign, so a negative value can
        // only come from a metric.
        if (pos_ < format_.size() && std::isalpha(static_cast<unsigned char>(format_[pos_]))) {
            std::string name = identifier();
            auto found = metrics_.find(name);
            if (found == metrics_.end()) formatError(format_, name + " is not a key in the metrics dictionary");
            return found->second;
        }
        std::size_t start = pos_;
        while (pos_ < format_.size() &&
               (std::isdigit(static_cast<unsigned char>(format_[pos_])) || format_[pos_] == '.'))
            ++pos_;
        // An unmoved cursor means no digit or point was found, and it is caught here before
        // std::stod sees an empty string.
        if (start == pos_) formatError(format_, "expected a number");
        return std::stod(format_.substr(start, pos_ - start));
    }

    std::string identifier() {
        std::size_t start = pos_;
        while (pos_ < format_.size() &&
               (std::isalnum(static_cast<unsigned char>(format_[pos_])) || format_[pos_] == '_'))
            ++pos_;
        if (start == pos_) formatError(format_, "expected a view name");
        return format_.substr(start, pos_ - start);
    }

    // Consumes the given character or raises the format error, also at the end of the string.
    void expect(char c) {
        if (pos_ >= format_.size() || format_[pos_] != c) formatError(format_, std::string("expected '") + c + "'");
        ++pos_;
    }

    const std::string& format_;
    const std::map<std::string, double>& metrics_;
    const std::map<std::string, std::shared_ptr<View>>& views_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::shared_ptr<LayoutConstraint>> LayoutConstraint::constraintsWithVisualFormat(
    const std::string& format, const std::map<std::string, double>& metrics,
    const std::map<std::string, std::shared_ptr<View>>& views) {
    Parser parser(format, metrics, views);
    parser.parse();

    // The same steps serve both axes; only the attributes differ. "V:" selects top, bottom and
    // height.
    const auto leading = parser.vertical ? Attribute::top : Attribute::leading;
    const auto trailing = parser.vertical ? Attribute::bottom : Attribute::trailing;
    const auto size = parser.vertical ? Attribute::height : Attribute::width;

    std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    for (const auto& element : parser.elements) {
        // Sizes come first in the result, before the spacing. A lone "[a(50)]" gives just a width
        // of 50, and a lone "[a]" gives an empty list.
        if (element.view && element.size) {
            constraints.push_back(std::make_shared<LayoutConstraint>(element.view, size, Relation::equal, nullptr,
                                                                     Attribute::notAnAttribute, 1, *element.size));
        }
    }
    // Each neighbouring pair gives one constraint. Writing i + 1 on the left avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 0; i + 1 < parser.elements.size(); ++i) {
        const auto& before = parser.elements[i];
        const auto& after = parser.elements[i + 1];
        if (before.isSuperview && after.isSuperview) formatError(format, "two superview edges next to each other");
        bool toEdge = before.isSuperview || after.isSuperview;
        // Only a plain "-" falls back to the standard spacing: 20 when either side is a superview
        // edge, 8 between two views. An explicit 0 is kept.
        double gap = parser.gaps[i].value_or(toEdge ? standardEdgeSpacing : standardSiblingSpacing);
        if (before.isSuperview) {
            auto superview = after.view->superview();
            if (!superview) formatError(format, "a view has no superview");
            constraints.push_back(
                std::make_shared<LayoutConstraint>(after.view, leading, Relation::equal, superview, leading, 1, gap));
        } else if (after.isSuperview) {
            auto superview = before.view->superview();
            if (!superview) formatError(format, "a view has no superview");
            // The superview is the first item here so that the gap stays positive:
            // superview.trailing = view.trailing + 20 puts the view's trailing edge at 180 in a
            // superview 200 wide, read left to right.
            constraints.push_back(std::make_shared<LayoutConstraint>(superview, trailing, Relation::equal, before.view,
                                                                     trailing, 1, gap));
        } else {
            constraints.push_back(std::make_shared<LayoutConstraint>(after.view, leading, Relation::equal, before.view,
                                                                     trailing, 1, gap));
        }
    }
    return constraints;
}

}  // namespace platform
