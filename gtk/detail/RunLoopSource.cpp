/*
 * Plugs the model's main run loop into GLib's default main context. Before each sleep, prepare
 * turns the next timer into a timeout; after it, check looks at the loop's descriptor and the
 * timer again. When either is ready, dispatch runs the pending work and then the owner's callback,
 * and the source stays attached for the next round.
 */
#include <OrvexSDKKit/gtk/detail/RunLoopSource.h>

#include <cmath>
#include <limits>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace orvex::gtk::detail {

namespace {

// GLib allocates the whole struct but hands back a GSource pointer, so base must stay the first
// member for the casts to hold.
struct Source {
    GSource base;
    gpointer descriptorTag;
    const RunLoopSource* owner;
};

bool timerDue() {
    auto next = platform::RunLoop::main().secondsUntilNextTimer();
    return next && *next <= 0;
}

gboolean prepare(GSource*, gint* timeout) {
    auto next = platform::RunLoop::main().secondsUntilNextTimer();
    if (!next) {
        *timeout = -1;
        return FALSE;
    }
    if (*next <= 0) {
        *timeout = 0;
        return TRUE;
    }
    // Rounded up, so 0.0123 s waits 13 ms; 12 ms would wake GLib before the timer is due. A wait
    // capped at the gint maximum is worked out afresh at the next prepare.
    const double milliseconds = std::ceil(*next * 1000);
    *timeout = milliseconds >= std::numeric_limits<gint>::max() ? std::numeric_limits<gint>::max()
                                                                  : static_cast<gint>(milliseconds);
    return FALSE;
}

gboolean check(GSource* source) {
    auto* self = reinterpret_cast<Source*>(source);
    return (g_source_query_unix_fd(source, self->descriptorTag) & G_IO_IN) != 0 || timerDue();
}

gboolean dispatch(GSource* source, GSourceFunc, gpointer) {
    platform::RunLoop::main().runPending();
    reinterpret_cast<Source*>(source)->owner->afterRun();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs functions = {prepare, check, dispatch, nullptr, nullptr, nullptr};

}  // namespace

RunLoopSource::RunLoopSource(std::function<void()> afterRun)
    : source_(g_source_new(&functions, sizeof(Source))), afterRun_(std::move(afterRun)) {
    auto* self = reinterpret_cast<Source*>(source_);
    self->owner = this;
    self->descriptorTag = g_source_add_unix_fd(source_, platform::RunLoop::main().pollDescriptor(), G_IO_IN);
    g_source_set_name(source_, "OrvexSDKKit main run loop");
    // Work of the loop may run a modal session, which waits in a nested
    // GLib loop: the model's timers and posted work must run in it too.
    g_source_set_can_recurse(source_, TRUE);
    g_source_attach(source_, nullptr);
}

RunLoopSource::~RunLoopSource() {
    // Destroying detaches the source from the context, which holds its own reference; unref alone
    // would leave it attached with a dangling owner.
    g_source_destroy(source_);
    g_source_unref(source_);
}

}  // namespace orvex::gtk::detail
