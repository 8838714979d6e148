/*
 * Runs a view tree: builds it from the root body, tracks the state it read, lays it out and turns
 * keys and clicks into handler calls. A tracked change marks the host dirty and posts an update to
 * the main run loop; update renders until clean or out of passes, then lays out and reports a
 * changed size. Records kept by path carry handlers and tasks between renders. Keyboard input
 * reaches nodes through root, which updates first, and handled input updates again afterwards.
 */
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

#include <algorithm>

#include <OrvexSDKKit/platform/declarative/detail/Layout.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform::declarative {

namespace {

// Redraws that keep changing state stop after this many passes of one
// update, so a body that changes what it reads cannot hang the loop.
constexpr int maximumPassesPerUpdate = 32;

}  // namespace

// Tasks are cancelled here, but disappear handlers do not run when the host itself goes.
ViewHost::~ViewHost() {
    for (auto& [path, record] : records_)
        for (auto& task : record->tasks) task.cancel();
}

void ViewHost::invalidate() {
    dirty_ = true;
    // One posted update serves all changes made before it runs. During an update only dirty_ is
    // set, and the loop there tests it before each pass.
    if (updateScheduled_ || updating_) return;
    updateScheduled_ = true;
    RunLoop::main().post([weak = weak_from_this()] {
        if (auto host = weak.lock()) {
            host->updateScheduled_ = false;
            host->update();
        }
    });
}

void ViewHost::stateChanged(const std::string& identity) {
    if (auto animation = currentAnimation()) animationRecords_.push_back({identity, *animation, animationClockNow()});
    invalidate();
}

void ViewHost::playFeedback(SensoryFeedback feedback) {
    playedFeedback_.push_back(feedback);
    if (feedbackPerformer_) feedbackPerformer_(feedback);
}

void ViewHost::setFeedbackPerformer(std::function<void(SensoryFeedback)> performer) {
    feedbackPerformer_ = std::move(performer);
}

detail::IdentityRecord& ViewHost::enter(const std::string& path) {
    auto& slot = records_[path];
    if (!slot) {
        slot = std::make_unique<detail::IdentityRecord>();
        slot->path = path;
        slot->order = nextOrder_++;
    }
    // This stamp is what keeps a record: render drops those not stamped in its own generation.
    slot->visited = generation_;
    // A body registers its handlers afresh on every redraw.
    slot->disappearHandlers.clear();
    return *slot;
}

void ScopeBase::onAppear(std::function<void()> action) {
    // Bodies run on every redraw, so handlers offered after the first appearance are ignored.
    if (!record_.appeared) record_.appearHandlers.push_back(std::move(action));
}

void ScopeBase::onDisappear(std::function<void()> action) { record_.disappearHandlers.push_back(std::move(action)); }

void ScopeBase::task(std::function<Task<void>()> start) {
    if (!record_.appeared) record_.taskStarters.push_back(std::move(start));
}

void ViewHost::render() {
    dirty_ = false;
    ++generation_;
    ++renderCount_;
    NodePtr built;
    // Only what the body reads is tracked; the handlers below run outside it. Assigning the new
    // token ends the previous tracking.
    tracking_ = withObservationTracking([&] { built = rootBody_(*this).node(); },
                                        [weak = weak_from_this()] {
                                            if (auto host = weak.lock()) host->invalidate();
                                        });
    root_ = built;
    linkParents(*root_);

    // Views that left: children before their parents (the reverse of the
    // order they came in), their tasks cancelled and their state dropped.
    std::vector<detail::IdentityRecord*> gone;
    for (auto& [path, record] : records_)
        if (record->visited != generation_) gone.push_back(record.get());
    std::sort(gone.begin(), gone.end(), [](auto* a, auto* b) { return a->order > b->order; });
    // Records leave the map before any handler runs and live until render returns, so handlers run
    // while no loop is walking the map.
    std::vector<std::unique_ptr<detail::IdentityRecord>> leaving;
    for (auto* record : gone) {
        auto found = records_.find(record->path);
        leaving.push_back(std::move(found->second));
        records_.erase(found);
    }
    for (auto& record : leaving) {
        for (auto& task : record->tasks) task.cancel();
        if (record->appeared)
            for (auto& handler : record->disappearHandlers) handler();
    }

    std::vector<detail::IdentityRecord*> arrived;
    for (auto& [path, record] : records_)
        if (!record->appeared) arrived.push_back(record.get());
    std::sort(arrived.begin(), arrived.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (auto* record : arrived) {
        // Set before the handlers run, so a record gets one round of appear handlers and task
        // starts, even if a handler causes another pass.
        record->appeared = true;
        auto handlers = std::move(record->appearHandlers);
        auto starters = std::move(record->taskStarters);
        for (auto& handler : handlers) handler();
        for (auto& start : starters) record->tasks.push_back(spawn(start()));
    }

    // Changes queued while these run go to the emptied member and wait for the next render.
    auto changes = std::move(afterUpdate_);
    afterUpdate_.clear();
    for (auto& change : changes) change();
}

void ViewHost::layOut() {
    const double width = proposedWidth_.value_or(infinity);
    const Size size = detail::measure(*root_, width);
    detail::place(*root_, {0, 0, size.width, size.height});
}

void ViewHost::update() {
    if (updating_) return;
    updating_ = true;
    // Clears the flag on every way out, an exception included; otherwise later updates would
    // return at once.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};
    // A handler that changes a tracked value sets dirty_ again and earns another pass. Layout
    // waits until the passes end.
    for (int pass = 0; dirty_ && pass < maximumPassesPerUpdate; ++pass) render();
    if (!root_) return;
    layOut();
    const Size now = root_->frame.size;
    if (!reportedSize_ || *reportedSize_ != now) {
        reportedSize_ = now;
        if (sizeObserver_) sizeObserver_(now);
    }
}

const NodePtr& ViewHost::root() {
    update();
    return root_;
}

void ViewHost::setProposedWidth(std::optional<double> width) {
    proposedWidth_ = width;
    if (root_) update(), layOut();
}

Size ViewHost::size() { return root()->frame.size; }

void ViewHost::setSizeObserver(std::function<void(Size)> observer) {
    sizeObserver_ = std::move(observer);
    // Forgetting the last size makes the next update report to the new observer, even if the size
    // is the same.
    reportedSize_.reset();
    if (root_) update();
}

NodePtr ViewHost::focusedField() {
    return root()->findFirst([](const Node& node) { return node.isTextInput() && node.isFocused(); });
}

bool ViewHost::type(const std::string& characters) {
    auto field = focusedField();
    if (!field || !field->isEnabled() || !field->text.set) return false;
    field->text.set(field->text() + characters);
    update();
    return true;
}

bool ViewHost::deleteBackward() {
    auto field = focusedField();
    if (!field || !field->isEnabled() || !field->text.set) return false;
    // Removes a whole user-perceived character: an e followed by a combining accent goes in one
    // step. With an empty field the setter still runs and the key counts as handled.
    auto characters = graphemeClusters(field->text());
    if (!characters.empty()) characters.pop_back();
    std::string shortened;
    for (const auto& character : characters) shortened += character;
    field->text.set(shortened);
    update();
    return true;
}

namespace {

NodePtr enabledShortcutButton(const Node& root, KeyboardShortcut shortcut) {
    return root.findFirst([shortcut](const Node& node) {
        return node.kind == NodeKind::button && node.shortcut == shortcut && node.isEnabled();
    });
}

// One ancestor that refuses hits blocks its whole subtree; this relies on the parent links set by
// render.
bool hitTestable(const Node& node) {
    for (const Node* at = &node; at; at = at->parent)
        if (!at->allowsHitTesting) return false;
    return true;
}

}  // namespace

bool ViewHost::pressReturn() {
    if (auto field = focusedField(); field && field->isEnabled()) {
        // The nearest handler wins, starting at the field itself, and takes precedence over the
        // default button.
        for (Node* at = field.get(); at; at = at->parent) {
            if (at->onSubmit) {
                // Copied because the handler may cause a redraw that frees the node holding it;
                // field keeps only the text field alive.
                auto submit = at->onSubmit;
                submit();
                update();
                return true;
            }
        }
    }
    if (auto button = enabledShortcutButton(*root(), KeyboardShortcut::defaultAction)) {
        auto action = button->action;
        if (action) action();
        update();
        return true;
    }
    return false;
}

bool ViewHost::pressEscape() {
    auto button = enabledShortcutButton(*root(), KeyboardShortcut::cancelAction);
    if (!button) return false;
    auto action = button->action;
    if (action) action();
    update();
    return true;
}

bool ViewHost::key(const std::string& characters) {
    if (characters == "\r") return pressReturn();
    if (characters == "\x1b") return pressEscape();
    if (characters == "\x7f") return deleteBackward();
    return type(characters);
}

bool ViewHost::click(Node& node) {
    if (!node.isEnabled() || !hitTestable(node)) return false;
    if (node.kind == NodeKind::button) {
        auto action = node.action;
        // A button without an action still counts as clicked.
        if (action) action();
        update();
        return true;
    }
    if (node.isTextInput() && node.focus.focus) {
        node.focus.focus();
        update();
        return true;
    }
    return false;
}

bool ViewHost::clickAt(Point point) {
    NodePtr target;
    root()->forEach([&](Node& node) {
        // A later match replaces an earlier one, and parents are visited before children, so a
        // nested match beats its ancestor. If click refuses the final target, no other node is
        // tried.
        if ((node.kind == NodeKind::button || node.isTextInput()) && node.frame.contains(point))
            target = node.shared_from_this();
    });
    return target && click(*target);
}

void ViewHost::draw(GraphicsContext& context) { detail::drawNode(*root(), context, 1); }

}  // namespace platform::declarative
