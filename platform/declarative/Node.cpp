/*
 * Resolves fonts, answers questions about a node's place in the tree, and walks the tree to search
 * it, collect its text or print it. Questions about inherited state climb the parent pointers, so
 * linkParents has to run on a finished tree before they see any ancestor. The walks go downwards
 * instead and need no links.
 */
#include <OrvexSDKKit/platform/declarative/Node.h>

#include <sstream>

#include <OrvexSDKKit/platform/text/Text.h>

namespace platform::declarative {

double FontSpec::pointSize() const {
    // A style wins over the stored size, which counts only when no style is set.
    if (!style) return size;
    switch (*style) {
        case TextStyle::largeTitle: return 26;
        case TextStyle::title: return 22;
        case TextStyle::title2: return 17;
        case TextStyle::title3: return 15;
        case TextStyle::headline: return 13;
        case TextStyle::body: return 13;
        case TextStyle::callout: return 12;
        case TextStyle::subheadline: return 11;
        case TextStyle::footnote: return 10;
        case TextStyle::caption: return 10;
        case TextStyle::caption2: return 10;
    }
    return size;
}

bool Node::isEnabled() const {
    // Climbs to the root, so one disabled ancestor is enough to disable this node whatever its own
    // flag says.
    for (const Node* node = this; node; node = node->parent)
        if (node->disabled) return false;
    return true;
}

bool Node::isAccessibilityHidden() const {
    for (const Node* node = this; node; node = node->parent)
        if (node->accessibility.hidden) return true;
    return false;
}

EdgeInsets Node::totalPadding() const {
    EdgeInsets total;
    // Adds up every padding layer, even when a background or frame lies between them.
    for (const auto& layer : layers) {
        if (auto* padding = std::get_if<Padding>(&layer)) {
            total.top += padding->insets.top;
            total.left += padding->insets.left;
            total.bottom += padding->insets.bottom;
            total.right += padding->insets.right;
        }
    }
    return total;
}

namespace {

void collectLabels(const Node& node, std::vector<std::string>& labels) {
    if (node.accessibility.hidden) return;
    // A label ends the descent, so the texts below it are not spoken as well. An empty label adds
    // nothing and still ends it.
    if (node.accessibility.label) {
        if (!node.accessibility.label->empty()) labels.push_back(*node.accessibility.label);
        return;
    }
    switch (node.kind) {
        case NodeKind::text:
            if (!node.string.empty()) labels.push_back(node.string);
            return;
        // Speaks the placeholder and not what was typed, which also keeps a secure field's
        // contents out of the label.
        case NodeKind::textField:
        case NodeKind::secureField:
            if (!node.string.empty()) labels.push_back(node.string);
            return;
        default: break;
    }
    // Follows children only, so overlays add nothing to the spoken label although title includes
    // them.
    for (const auto& child : node.children) collectLabels(*child, labels);
}

}  // namespace

std::string Node::spokenLabel() const {
    std::vector<std::string> labels;
    collectLabels(*this, labels);
    std::string joined;
    for (const auto& label : labels) {
        if (!joined.empty()) joined += ", ";
        joined += label;
    }
    return joined;
}

std::string Node::title() const {
    std::string joined;
    // forEach is not const, so constness is cast away; the visitor only reads.
    const_cast<Node*>(this)->forEach([&](Node& node) {
        if (node.kind != NodeKind::text) return;
        if (!joined.empty()) joined += " ";
        joined += node.string;
    });
    return joined;
}

void Node::forEach(const std::function<void(Node&)>& visit) {
    // Visits a node before its children, and children before overlays. findFirst keeps the same
    // order, so its result is the first entry findAll would give.
    visit(*this);
    for (const auto& child : children) child->forEach(visit);
    for (const auto& overlay : overlays) overlay->forEach(visit);
}

NodePtr Node::findFirst(const std::function<bool(const Node&)>& matches) const {
    // Needs the node to be owned by a shared_ptr; shared_from_this throws otherwise.
    if (matches(*this)) return std::const_pointer_cast<Node>(shared_from_this());
    for (const auto& child : children)
        if (auto found = child->findFirst(matches)) return found;
    for (const auto& overlay : overlays)
        if (auto found = overlay->findFirst(matches)) return found;
    return nullptr;
}

std::vector<NodePtr> Node::findAll(const std::function<bool(const Node&)>& matches) const {
    std::vector<NodePtr> found;
    const_cast<Node*>(this)->forEach([&](Node& node) {
        if (matches(node)) found.push_back(node.shared_from_this());
    });
    return found;
}

NodePtr Node::findIdentifier(const std::string& identifier) const {
    // A node without an identifier matches nothing, not even an empty string, because an unset
    // optional differs from any value.
    return findFirst([&](const Node& node) { return node.accessibility.identifier == identifier; });
}

namespace {

const char* kindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::stack: return "stack";
        case NodeKind::text: return "text";
        case NodeKind::image: return "image";
        case NodeKind::shape: return "shape";
        case NodeKind::progress: return "progress";
        case NodeKind::button: return "button";
        case NodeKind::textField: return "textField";
        case NodeKind::secureField: return "secureField";
        case NodeKind::scrollView: return "scrollView";
        case NodeKind::spacer: return "spacer";
        case NodeKind::divider: return "divider";
        case NodeKind::color: return "color";
        case NodeKind::empty: return "empty";
    }
    return "?";
}

}  // namespace

std::string Node::describe(int depth) const {
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindName(kind);
    if (accessibility.identifier) out << " #" << *accessibility.identifier;
    if (kind == NodeKind::text || kind == NodeKind::image) out << " \"" << string << "\"";
    if (isTextInput()) {
        // Prints only the number of characters typed, so a dump does not reveal a field's
        // contents.
        out << " placeholder \"" << string << "\", " << characterCount(text()) << " characters";
        if (isFocused()) out << ", focused";
    }
    if (disabled) out << " disabled";
    out << " [" << frame.minX() << "," << frame.minY() << " " << frame.width() << "x" << frame.height() << "]\n";
    for (const auto& child : children) out << child->describe(depth + 1);
    for (const auto& overlay : overlays) out << overlay->describe(depth + 1);
    return out.str();
}

void linkParents(Node& root) {
    for (const auto* list : {&root.children, &root.overlays}) {
        for (const auto& child : *list) {
            // The pointer does not own the parent, so climbing is valid only while the ancestors
            // live. A node placed under two parents keeps the one linked last. Run this again
            // after adding nodes, or the new ones will not see their ancestors.
            child->parent = &root;
            linkParents(*child);
        }
    }
}

}  // namespace platform::declarative
