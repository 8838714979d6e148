#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/declarative/Animation.h>
#include <OrvexSDKKit/platform/declarative/Element.h>
#include <OrvexSDKKit/platform/declarative/Node.h>
#include <OrvexSDKKit/platform/declarative/Observation.h>
#include <OrvexSDKKit/platform/declarative/SensoryFeedback.h>
#include <OrvexSDKKit/platform/tasks/Task.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>

namespace platform {
class GraphicsContext;
}

namespace platform::declarative {

class ViewHost;
template <class S>
class ORVEXSDKKIT_EXPORT Scope;
template <class S>
class ORVEXSDKKIT_EXPORT StateHandle;

namespace detail {

// Outside the exported class templates, so that what they make stays
// inside the library that uses them.
template <class S, class M>
Binding<M> memberBinding(StateHandle<S> handle, M S::*member) {
    return {[handle, member] {
                auto* state = handle.get();
                return state ? state->*member : M{};
            },
            [handle, member](M value) { handle.update([&](S& state) { state.*member = std::move(value); }); }};
}

template <class T>
std::function<void()> changeCall(std::function<void(const T&, const T&)> action, T old, T now) {
    return [action = std::move(action), old = std::move(old), now = std::move(now)] { action(old, now); };
}

}  // namespace detail

// The state of a view that keeps none.
struct ORVEXSDKKIT_EXPORT NoState {
    bool operator==(const NoState&) const = default;
};

// Where the host keeps one view's state.
struct ORVEXSDKKIT_EXPORT StateBoxBase {
    virtual ~StateBoxBase() = default;
};
template <class S>
struct ORVEXSDKKIT_EXPORT StateBox final : StateBoxBase {
    explicit StateBox(S initial) : value(std::move(initial)) {}
    S value;
};

namespace detail {

// What the host keeps for one view identity while it is on screen.
struct ORVEXSDKKIT_EXPORT IdentityRecord {
    std::string path;
    std::uint64_t order = 0;
    std::uint64_t visited = 0;
    bool appeared = false;
    std::shared_ptr<StateBoxBase> state;
    // The values onChange and sensory feedback compare against, by the order
    // the body asks for them.
    std::vector<std::shared_ptr<void>> slots;
    std::vector<std::function<void()>> appearHandlers;
    std::vector<std::function<void()>> disappearHandlers;
    std::vector<std::function<Task<void>()>> taskStarters;
    std::vector<TaskHandle<void>> tasks;
};

template <class V>
concept HasState = requires {
    typename V::State;
};
template <class V>
concept HasInitialState = requires(const V& view) {
    view.initialState();
};

template <class V>
struct StateOf {
    using type = NoState;
};
template <HasState V>
struct StateOf<V> {
    using type = typename V::State;
};

}  // namespace detail

// A view is any value with `Element body(Scope<State>&) const`; its `State`
// (when it declares one) is the view-local state, made by `initialState()`
// when it has one and by value initialisation otherwise.
template <class V>
using StateOf = typename detail::StateOf<V>::type;

// A way back into a view's state from its actions: reads the current
// values, and changes them, which redraws. Once the view's identity has left
// the screen its state is gone and the handle does nothing.
template <class S>
class StateHandle {
public:
    StateHandle() = default;
    StateHandle(std::weak_ptr<StateBox<S>> box, std::weak_ptr<ViewHost> host, std::string identity)
        : box_(std::move(box)), host_(std::move(host)), identity_(std::move(identity)) {}

    // Null when the view is gone.
    const S* get() const {
        auto box = box_.lock();
        return box ? &box->value : nullptr;
    }
    ORVEXSDKKIT_NO_EXPORT void update(const std::function<void(S&)>& change) const;
    template <class M>
    ORVEXSDKKIT_NO_EXPORT Binding<M> binding(M S::*member) const;

private:
    std::weak_ptr<StateBox<S>> box_;
    std::weak_ptr<ViewHost> host_;
    std::string identity_;
};

// Shows one root view and keeps the identities of the views under it: a view
// keeps its state while the same view type stays at the same place (or under
// the same explicit id) from one redraw to the next. A view that comes on
// screen hears onAppear and starts its tasks; one that leaves hears
// onDisappear, its tasks are cancelled and its state is dropped.
// Redraws follow the observable values the bodies read and every change of
// view state; they happen in update(), which the main run loop calls soon
// after a change (and every reader of the tree calls first). Main thread only.
class ORVEXSDKKIT_EXPORT ViewHost : public std::enable_shared_from_this<ViewHost> {
public:
    template <class V>
    ORVEXSDKKIT_NO_EXPORT static std::shared_ptr<ViewHost> create(V root);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // Redraws when something changed and lays the tree out.
    void update();
    void invalidate();
    bool needsUpdate() const { return dirty_; }
    // The current tree, laid out.
    const NodePtr& root();
    std::uint64_t renderCount() const { return renderCount_; }

    // The width offered to the root view; none lets it take its ideal width.
    void setProposedWidth(std::optional<double> width);
    // The root's laid-out size.
    Size size();
    // Called after an update whenever the root's size changed (the first
    // time included), with the new size.
    void setSizeObserver(std::function<void(Size)> observer);

    // Keyboard: typed characters go to the focused text field; Return to the
    // nearest submit action of the focused field, or else to the enabled
    // default button; Escape to the enabled cancel button. Each answers
    // whether something took the key.
    bool type(const std::string& characters);
    bool deleteBackward();
    bool pressReturn();
    bool pressEscape();
    // Return, Escape and Backspace as those keys, anything else as typing.
    bool key(const std::string& characters);
    // A click: presses an enabled, hit-testable button; gives the focus to a
    // text field. Answers whether it did either.
    bool click(Node& node);
    // The deepest button or text field at the point (host coordinates).
    bool clickAt(Point point);
    NodePtr focusedField();

    // The haptic cues the views asked for, in order.
    const std::vector<SensoryFeedback>& playedFeedback() const { return playedFeedback_; }
    // Plays the cues (the recorder keeps them either way).
    void setFeedbackPerformer(std::function<void(SensoryFeedback)> performer);
    // Changes of view state made inside withAnimation(), in order.
    const std::vector<AnimationRecord>& animationRecords() const { return animationRecords_; }

    // Draws the laid-out tree, origin at the top left.
    void draw(GraphicsContext& context);

    // For scopes and state handles.
    detail::IdentityRecord& enter(const std::string& path);
    void stateChanged(const std::string& identity);
    void playFeedback(SensoryFeedback feedback);
    void queueAfterUpdate(std::function<void()> action) { afterUpdate_.push_back(std::move(action)); }

private:
    ViewHost() = default;
    void render();
    void layOut();

    std::function<Element(ViewHost&)> rootBody_;
    std::map<std::string, std::unique_ptr<detail::IdentityRecord>> records_;
    std::uint64_t generation_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t renderCount_ = 0;
    bool dirty_ = true;
    bool updateScheduled_ = false;
    bool updating_ = false;
    NodePtr root_;
    ObservationToken tracking_;
    std::optional<double> proposedWidth_;
    std::optional<Size> reportedSize_;
    std::function<void(Size)> sizeObserver_;
    std::vector<std::function<void()>> afterUpdate_;
    std::vector<SensoryFeedback> playedFeedback_;
    std::function<void(SensoryFeedback)> feedbackPerformer_;
    std::vector<AnimationRecord> animationRecords_;
};

// What a body gets besides its view's fields: its children with identity,
// appearance, tasks, change reactions and sensory feedback.
class ORVEXSDKKIT_EXPORT ScopeBase {
public:
    ScopeBase(ViewHost& host, detail::IdentityRecord& record) : host_(host), record_(record) {}
    ScopeBase(const ScopeBase&) = delete;
    ScopeBase& operator=(const ScopeBase&) = delete;

    ViewHost& host() const { return host_; }
    const std::string& identity() const { return record_.path; }

    // A child view whose identity is its type and place among this body's
    // children of that type.
    template <class V>
    ORVEXSDKKIT_NO_EXPORT Element view(const V& child) {
        const std::string key = std::string(typeid(V).name()) + "#" + std::to_string(ordinals_[typeid(V).name()]++);
        return render(child, key);
    }
    // A child view whose identity is `id` (and its type) in this body.
    template <class V>
    ORVEXSDKKIT_NO_EXPORT Element view(const V& child, const std::string& id) {
        return render(child, "id:" + id + ":" + typeid(V).name());
    }

    // Runs once when the view comes on screen (after the redraw).
    void onAppear(std::function<void()> action);
    // Runs when the view leaves the screen.
    void onDisappear(std::function<void()> action);
    // Started when the view comes on screen, cancelled when it leaves. The
    // starter is called once; the coroutine it returns must hold everything
    // it uses (take its arguments by value).
    void task(std::function<Task<void>()> start);
    // `action(old, new)` after a redraw in which `value` differs from the
    // previous redraw's; never for the value the view started with.
    template <class T>
    ORVEXSDKKIT_NO_EXPORT void onChange(const T& value, std::function<void(const T& old, const T& now)> action) {
        if (auto old = changedSlot(value))
            host_.queueAfterUpdate(detail::changeCall<T>(std::move(action), std::move(*old), value));
    }
    // Plays the cue `cue(old, new)` names, if any, whenever `trigger`
    // changes; not for its first value.
    template <class T>
    ORVEXSDKKIT_NO_EXPORT void sensoryFeedback(const T& trigger,
                                               std::function<std::optional<SensoryFeedback>(const T&, const T&)> cue) {
        if (auto old = changedSlot(trigger)) {
            if (auto feedback = cue(*old, trigger)) host_.playFeedback(*feedback);
        }
    }

protected:
    template <class V>
    ORVEXSDKKIT_NO_EXPORT Element render(const V& child, const std::string& key);
    // The previous value when `value` differs from it; stores `value`.
    template <class T>
    ORVEXSDKKIT_NO_EXPORT std::optional<T> changedSlot(const T& value) {
        const std::size_t index = nextSlot_++;
        if (record_.slots.size() <= index) record_.slots.resize(index + 1);
        auto& slot = record_.slots[index];
        if (!slot) {
            slot = std::make_shared<T>(value);
            return std::nullopt;
        }
        auto& previous = *std::static_pointer_cast<T>(slot);
        if (previous == value) return std::nullopt;
        return std::exchange(previous, value);
    }

    ViewHost& host_;
    detail::IdentityRecord& record_;
    std::size_t nextSlot_ = 0;
    std::map<std::string, int> ordinals_;
};

template <class S>
class ORVEXSDKKIT_EXPORT Scope : public ScopeBase {
public:
    Scope(ViewHost& host, detail::IdentityRecord& record, std::shared_ptr<StateBox<S>> box)
        : ScopeBase(host, record), box_(std::move(box)) {}

    // The state's values for this redraw.
    const S& state() const { return box_->value; }
    StateHandle<S> handle() const { return {box_, host_.weak_from_this(), record_.path}; }
    template <class M>
    ORVEXSDKKIT_NO_EXPORT Binding<M> binding(M S::*member) const {
        return handle().binding(member);
    }

private:
    std::shared_ptr<StateBox<S>> box_;
};

template <class V>
Element ScopeBase::render(const V& child, const std::string& key) {
    using S = StateOf<V>;
    auto& record = host_.enter(record_.path + "/" + key);
    if (!record.state) {
        if constexpr (detail::HasInitialState<V>) {
            record.state = std::make_shared<StateBox<S>>(child.initialState());
        } else {
            record.state = std::make_shared<StateBox<S>>(S{});
        }
    }
    Scope<S> scope(host_, record, std::static_pointer_cast<StateBox<S>>(record.state));
    return child.body(scope);
}

// The root is rendered as the only child of an invisible top scope.
template <class V>
std::shared_ptr<ViewHost> ViewHost::create(V root) {
    std::shared_ptr<ViewHost> host(new ViewHost());
    host->rootBody_ = [root = std::move(root)](ViewHost& self) {
        ScopeBase top(self, self.enter("root"));
        return top.view(root);
    };
    return host;
}

template <class S>
template <class M>
Binding<M> StateHandle<S>::binding(M S::*member) const {
    return detail::memberBinding(*this, member);
}

template <class S>
void StateHandle<S>::update(const std::function<void(S&)>& change) const {
    auto box = box_.lock();
    if (!box) return;
    change(box->value);
    if (auto host = host_.lock()) host->stateChanged(identity_);
}

}  // namespace platform::declarative
