/*
 * Drives Avahi's client library to browse and resolve services, and turns its callbacks into
 * deliver* calls on the main run loop. Avahi's callbacks run on the poll thread with the poll lock
 * held, so code on the main thread takes PollLock before it touches the client, browses_ or
 * resolves_. Each running search or resolution has one heap entry, keyed by the object's address
 * and given to Avahi as callback context. Events cross threads as posted closures with weak
 * pointers, so a browser or service that is gone hears nothing. The first search starts the poll
 * thread, which resolutions then rely on.
 */
#include <OrvexSDKKit/platform/discovery/detail/AvahiServiceDiscovery.h>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/thread-watch.h>

namespace platform::detail {

namespace {

// Names are written with a trailing "." ("_ssh._tcp.", "local."); Avahi
// speaks them without it.
std::string toAvahiName(std::string name) {
    // "local." becomes "local", while an empty name and a lone "." stay as they are.
    if (name.size() > 1 && name.back() == '.') name.pop_back();
    return name;
}

// Null and empty both give "", without a dot, so a missing name does not turn into ".".
std::string fromAvahiName(const char* name) {
    std::string text = name ? name : "";
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

NetServiceErrorInfo errorInfo(int avahiError) {
    switch (avahiError) {
        case AVAHI_ERR_INVALID_SERVICE_TYPE:
        case AVAHI_ERR_INVALID_DOMAIN_NAME:
        case AVAHI_ERR_INVALID_SERVICE_NAME:
        case AVAHI_ERR_INVALID_HOST_NAME: return NetServiceErrorInfo::of(NetServiceErrorCode::badArgument);
        case AVAHI_ERR_TIMEOUT: return NetServiceErrorInfo::of(NetServiceErrorCode::timeout);
        case AVAHI_ERR_NOT_FOUND: return NetServiceErrorInfo::of(NetServiceErrorCode::notFound);
        // Everything else ends up here, including the AVAHI_ERR_FAILURE and AVAHI_ERR_NO_DAEMON
        // that this engine raises itself.
        default: return NetServiceErrorInfo::of(NetServiceErrorCode::unknown);
    }
}

// Holds the poll lock for a scope, which keeps Avahi's callbacks from running meanwhile. It is for
// the main thread only: callbacks already run under the lock, and it must not be taken twice.
class PollLock {
public:
    explicit PollLock(AvahiThreadedPoll* poll) : poll_(poll) {
        if (poll_) avahi_threaded_poll_lock(poll_);
    }
    ~PollLock() {
        if (poll_) avahi_threaded_poll_unlock(poll_);
    }
    PollLock(const PollLock&) = delete;
    PollLock& operator=(const PollLock&) = delete;

private:
    AvahiThreadedPoll* poll_;
};

}  // namespace

std::shared_ptr<AvahiServiceDiscovery> AvahiServiceDiscovery::shared() {
    // Kept for the process: Avahi's thread may still hold pointers into it.
    static auto& engine = *new std::shared_ptr<AvahiServiceDiscovery>(std::make_shared<AvahiServiceDiscovery>());
    return engine;
}

AvahiServiceDiscovery::AvahiServiceDiscovery() = default;

AvahiServiceDiscovery::~AvahiServiceDiscovery() {
    if (!poll_) return;
    // The thread stops first so that no callback can run during the teardown. Browsers and
    // resolvers go before the client, because freeing the client would free those still attached
    // to it and leave these pointers dangling. The poll goes last, as the client uses it.
    avahi_threaded_poll_stop(poll_);
    for (auto& [key, browse] : browses_)
        if (browse->avahi) avahi_service_browser_free(browse->avahi);
    for (auto& [key, resolve] : resolves_)
        if (resolve->avahi) avahi_service_resolver_free(resolve->avahi);
    if (client_) avahi_client_free(client_);
    avahi_threaded_poll_free(poll_);
}

// Returns the working client, or makes a new one when there is none or the last one failed. Call
// it with the poll lock held. On null, `error` says why.
AvahiClient* AvahiServiceDiscovery::client(int* error) {
    if (client_ && !clientBroken_) return client_;
    if (client_) {
        // clientFailed() has already freed and cleared every browser and resolver of this client,
        // so nothing still points into it.
        avahi_client_free(client_);
        client_ = nullptr;
    }
    // Reset before the call below, because Avahi may run the state callback before
    // avahi_client_new() returns, and a failure reported then must not be overwritten.
    clientBroken_ = false;
    client_ = avahi_client_new(
        avahi_threaded_poll_get(poll_), AvahiClientFlags(0),
        [](AvahiClient* client, AvahiClientState state, void* context) {
            // The callback's own `client` is used for the error code, since client_ may not be
            // assigned yet.
            auto engine = static_cast<AvahiServiceDiscovery*>(context);
            if (state == AVAHI_CLIENT_FAILURE) engine->clientFailed(avahi_client_errno(client));
        },
        this, error);
    return client_;
}

void AvahiServiceDiscovery::startBrowsing(const std::shared_ptr<NetServiceBrowser>& browser, const std::string& type,
                                          const std::string& domain) {
    RunLoop& loop = RunLoop::main();
    // Failures are posted to the main loop like every other answer, and the weak pointer lets the
    // browser go away before the post runs.
    auto fail = [&loop, weak = std::weak_ptr(browser)](int avahiError) {
        loop.post([weak, info = errorInfo(avahiError)] {
            if (auto browser = weak.lock()) browser->deliverNotSearched(info);
        });
    };
    if (!poll_) {
        poll_ = avahi_threaded_poll_new();
        if (!poll_ || avahi_threaded_poll_start(poll_) < 0) {
            if (poll_) avahi_threaded_poll_free(poll_);
            // Back to null, so the next search tries to start the thread again.
            poll_ = nullptr;
            return fail(AVAHI_ERR_FAILURE);
        }
    }
    PollLock lock(poll_);
    // A second search on the same browser replaces the first without a deliverStopped(). The old
    // entry goes even if the new search then fails to start.
    endBrowse(browser.get());
    int error = AVAHI_OK;
    AvahiClient* avahiClient = client(&error);
    if (!avahiClient) return fail(error);

    auto browse = std::make_unique<Browse>();
    browse->engine = this;
    browse->browser = browser;
    browse->loop = &loop;
    const std::string avahiType = toAvahiName(type);
    const std::string avahiDomain = toAvahiName(domain);
    // A null domain asks Avahi for its default domain. The callback keeps the raw address of the
    // Browse, which stays valid when the unique_ptr moves into the map, as only the pointer moves.
    browse->avahi = avahi_service_browser_new(
        avahiClient, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, avahiType.c_str(),
        avahiDomain.empty() ? nullptr : avahiDomain.c_str(), AvahiLookupFlags(0),
        [](AvahiServiceBrowser*, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event, const char* name,
           const char* type, const char* domain, AvahiLookupResultFlags, void* context) {
            auto browse = static_cast<Browse*>(context);
            browse->engine->browseEvent(*browse, event, name, type, domain);
        },
        browse.get());
    if (!browse->avahi) return fail(avahi_client_errno(avahiClient));
    // The lock has been held since before the Avahi browser was made, so no event can arrive until
    // the entry is in place.
    browses_[browser.get()] = std::move(browse);
}

void AvahiServiceDiscovery::stopBrowsing(NetServiceBrowser& browser) {
    if (!poll_) return;
    PollLock lock(poll_);
    auto found = browses_.find(&browser);
    if (found == browses_.end()) return;
    // Posted before endBrowse() frees the entry that holds the loop and the weak pointer. When the
    // call comes from the browser's destructor, the weak pointer is already expired and nothing is
    // delivered.
    found->second->loop->post([weak = found->second->browser] {
        if (auto browser = weak.lock()) browser->deliverStopped();
    });
    endBrowse(&browser);
}

// Needs the poll lock held. Freeing the Avahi browser before erasing the entry means no callback
// can be left with a dangling context. An unknown key is ignored.
void AvahiServiceDiscovery::endBrowse(NetServiceBrowser* key) {
    auto found = browses_.find(key);
    if (found == browses_.end()) return;
    if (found->second->avahi) avahi_service_browser_free(found->second->avahi);
    browses_.erase(found);
}

// Hands one event to the main loop. The closure keeps the engine alive and builds a fresh
// NetService there for every event, so a removal brings a different object from the earlier find,
// and receivers have to match the two by isEqual().
void AvahiServiceDiscovery::post(Browse& browse, Event event, bool moreComing) {
    browse.loop->post([weak = browse.browser, event = std::move(event), moreComing, engine = shared_from_this()] {
        auto browser = weak.lock();
        if (!browser) return;
        const auto& [name, type, domain] = event.identity;
        auto service = std::make_shared<NetService>(type, domain, name, engine);
        if (event.found)
            browser->deliverFound(service, moreComing);
        else
            browser->deliverRemoved(service, moreComing);
    });
}

// Runs on the poll thread. Avahi reports a service once per interface and protocol, so sightings
// are counted per identity, and only the first arrival and the last departure are passed on.
void AvahiServiceDiscovery::browseEvent(Browse& browse, int event, const char* name, const char* type,
                                        const char* domain) {
    switch (event) {
        case AVAHI_BROWSER_NEW:
        case AVAHI_BROWSER_REMOVE: {
            Identity identity{name ? name : "", fromAvahiName(type), fromAvahiName(domain)};
            const bool found = event == AVAHI_BROWSER_NEW;
            int& count = browse.occurrences[identity];
            // With one service on two interfaces, the first NEW makes the count 1 and is reported,
            // and the second makes it 2 and is dropped. The first REMOVE brings it back to 1 and
            // is dropped, and the next reaches 0 and is reported. A REMOVE at count 0 is ignored.
            if (found ? ++count != 1 : (count == 0 || --count != 0)) return;
            if (!found) browse.occurrences.erase(identity);
            // Until the initial batch is complete, events wait in `pending`, because `moreComing`
            // can't be known before the last one. Later events go out singly with false.
            if (browse.allForNow)
                post(browse, {found, std::move(identity)}, false);
            else
                browse.pending.push_back({found, std::move(identity)});
            return;
        }
        case AVAHI_BROWSER_ALL_FOR_NOW: {
            browse.allForNow = true;
            auto pending = std::move(browse.pending);
            browse.pending.clear();
            // Three pending events go out with `moreComing` true, true, false, in the order they
            // arrived. An empty batch posts nothing.
            for (std::size_t i = 0; i < pending.size(); ++i)
                post(browse, std::move(pending[i]), i + 1 < pending.size());
            return;
        }
        case AVAHI_BROWSER_FAILURE:
            // The error code is read here, under the lock, rather than in the posted closure, by
            // which time the client may have changed.
            browse.loop->post([weak = browse.browser, info = errorInfo(avahi_client_errno(client_))] {
                if (auto browser = weak.lock()) browser->deliverNotSearched(info);
            });
            return;
        default: return;
    }
}

void AvahiServiceDiscovery::startResolving(const std::shared_ptr<NetService>& service, double timeout) {
    RunLoop& loop = RunLoop::main();
    auto fail = [&loop, weak = std::weak_ptr(service)](int avahiError) {
        loop.post([weak, info = errorInfo(avahiError)] {
            if (auto service = weak.lock()) service->deliverNotResolved(info);
        });
    };
    // Services come from a browser, which started the poll; a service made by
    // hand before any search has nothing to resolve against.
    if (!poll_) return fail(AVAHI_ERR_NO_DAEMON);
    PollLock lock(poll_);
    // Drops a resolution already running for this service, along with its timer and without a
    // deliverStopped(), so that only the new one can answer.
    endResolve(service.get());
    int error = AVAHI_OK;
    AvahiClient* avahiClient = client(&error);
    if (!avahiClient) return fail(error);

    auto resolve = std::make_unique<Resolve>();
    resolve->engine = this;
    resolve->service = service;
    resolve->loop = &loop;
    const std::string name = service->name();
    const std::string type = toAvahiName(service->type());
    const std::string domain = toAvahiName(service->domain());
    resolve->avahi = avahi_service_resolver_new(
        avahiClient, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, name.c_str(), type.c_str(),
        domain.empty() ? nullptr : domain.c_str(), AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0),
        [](AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char*, const char*,
           const char*, const char* hostName, const AvahiAddress*, uint16_t port, AvahiStringList*,
           AvahiLookupResultFlags, void* context) {
            auto resolve = static_cast<Resolve*>(context);
            resolve->engine->resolveEvent(*resolve, event, hostName, port);
        },
        resolve.get());
    if (!resolve->avahi) return fail(avahi_client_errno(avahiClient));
    NetService* key = service.get();
    auto self = std::static_pointer_cast<AvahiServiceDiscovery>(shared_from_this());
    // The timeout is kept by the main loop. The closure holds the engine strongly, since it needs
    // the lock and the map, but the service only weakly.
    resolve->timer = loop.schedule(timeout, [self, key, weak = std::weak_ptr(service)] {
        {
            PollLock lock(self->poll_);
            auto found = self->resolves_.find(key);
            // The answer may have come while this timer waited for the lock, which leaves no entry
            // to time out. Comparing the services as well guards against another service now
            // living at the same address.
            if (found == self->resolves_.end() || found->second->service.lock() != weak.lock()) return;
            found->second->timer = 0;  // firing now
            // The inner scope releases the lock before the delegate is called, as the delegate may
            // call resolve() or stop(), which take it again.
            self->endResolve(key);
        }
        if (auto service = weak.lock())
            service->deliverNotResolved(NetServiceErrorInfo::of(NetServiceErrorCode::timeout));
    });
    resolves_[key] = std::move(resolve);
}

void AvahiServiceDiscovery::stopResolving(NetService& service) {
    if (!poll_) return;
    PollLock lock(poll_);
    auto found = resolves_.find(&service);
    if (found == resolves_.end()) return;
    // Only a resolution still in progress gets this answer. Once it has been answered or has timed
    // out, the entry is gone and stopping is silent.
    found->second->loop->post([weak = found->second->service] {
        if (auto service = weak.lock()) service->deliverStopped();
    });
    endResolve(&service);
}

// Needs the poll lock held, and runs on either thread: from the main thread on restart, stop or
// timeout, and from resolveEvent() on the poll thread. A timer value of 0 means there is nothing
// to cancel.
void AvahiServiceDiscovery::endResolve(NetService* key) {
    auto found = resolves_.find(key);
    if (found == resolves_.end()) return;
    if (found->second->avahi) avahi_service_resolver_free(found->second->avahi);
    if (found->second->timer) found->second->loop->cancel(found->second->timer);
    resolves_.erase(found);
}

void AvahiServiceDiscovery::resolveEvent(Resolve& resolve, int event, const char* hostName, std::uint16_t port) {
    auto weak = resolve.service;
    RunLoop* loop = resolve.loop;
    if (event == AVAHI_RESOLVER_FOUND) {
        // Host names are written fully qualified, with the trailing "." that
        // types and domains carry too.
        std::optional<std::string> host;
        // A null host name stays an empty optional rather than becoming "", which is how
        // hostName() tells that none was named.
        if (hostName) host = fromAvahiName(hostName);
        loop->post([weak, host = std::move(host), port] {
            if (auto service = weak.lock()) service->deliverResolved(host, port);
        });
    } else {
        loop->post([weak, info = errorInfo(avahi_client_errno(client_))] {
            if (auto service = weak.lock()) service->deliverNotResolved(info);
        });
    }
    // One answer per resolution; this frees `resolve`.
    for (auto& [key, entry] : resolves_)
        if (entry.get() == &resolve) return endResolve(key);
}

// Runs inside the client's own callback, so the client is only marked broken here and client()
// replaces it at the next start. Searches are not restarted; their owners have to search again.
void AvahiServiceDiscovery::clientFailed(int error) {
    clientBroken_ = true;
    // The daemon went away: every search and every resolution fails with
    // the client's error.
    for (auto& [key, browse] : browses_) {
        browse->loop->post([weak = browse->browser, info = errorInfo(error)] {
            if (auto browser = weak.lock()) browser->deliverNotSearched(info);
        });
        // Freed while the client still exists, as client() will free that later. The maps are
        // cleared only after the loops, since erasing inside them would invalidate the iteration.
        if (browse->avahi) avahi_service_browser_free(browse->avahi);
    }
    browses_.clear();
    for (auto& [key, resolve] : resolves_) {
        resolve->loop->post([weak = resolve->service, info = errorInfo(error)] {
            if (auto service = weak.lock()) service->deliverNotResolved(info);
        });
        if (resolve->avahi) avahi_service_resolver_free(resolve->avahi);
        // A timer that has already begun firing waits for the lock and then finds its entry gone,
        // so the service does not hear a timeout on top of this error.
        if (resolve->timer) resolve->loop->cancel(resolve->timer);
    }
    resolves_.clear();
}

}  // namespace platform::detail
