/*
 * Stands in for a host's document objects in tests. Each overridden container member first passes
 * through receive(), which logs the call and looks up a scripted failure, and then touches the
 * stored state. Typed getters funnel into read() and setters into write(); both work on values_,
 * so a successful write is what later reads see. mutex_ guards all the mutable state and is not
 * recursive, so helpers that lock it are called before a member takes the lock itself. The store
 * at the end keeps containers by identifier under a mutex of its own.
 */
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

#include <type_traits>

#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/datamodel/VXDataStoreErrors.h>

namespace testkit {

using platform::ErrorPtr;

namespace {

// Prints a value so that its type shows in a failure message: strings are quoted, data is given by
// size, and boxed numbers carry a "number" prefix that tells them from plain ones.
void writeValue(std::ostream& out, const DataValue& value) {
    std::visit(
        [&out](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                out << '"' << held << '"';
            } else if constexpr (std::is_same_v<T, platform::UUID>) {
                out << held.uuidString();
            } else if constexpr (std::is_same_v<T, platform::Date>) {
                out << "date " << held.timeIntervalSince1970();
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                out << '[';
                // The separator goes before every element but the first, so {"a", "b"} prints as
                // ["a", "b"].
                for (std::size_t i = 0; i < held.size(); ++i) out << (i ? ", \"" : "\"") << held[i] << '"';
                out << ']';
            } else if constexpr (std::is_same_v<T, platform::Data>) {
                out << held.size() << " bytes";
            } else if constexpr (std::is_same_v<T, platform::Number>) {
                out << "number " << held.doubleValue();
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (held ? "true" : "false");
            } else {
                // Left for std::int32_t, std::int64_t and double, which stream as they are. A new
                // alternative in DataValue lands here and must be streamable or get a branch
                // above.
                out << held;
            }
        },
        value);
}

// The boxed number of a numeric or Boolean value, as a host would box it.
std::optional<platform::Number> boxed(const DataValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<platform::Number> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, platform::Number>) {
                return held;
            } else if constexpr (std::is_arithmetic_v<T>) {
                // Takes in bool as well as the integers and double, which is why a stored Boolean
                // also answers the numeric reads.
                return platform::Number(held);
            } else {
                return std::nullopt;
            }
        },
        value);
}

// Asked for a platform::Number, it accepts any numeric or Boolean value; for other types the held
// alternative must be exactly T. A stored std::int32_t 7 thus unboxes as a number but not as a
// string.
template <class T>
std::optional<T> unboxed(const DataValue& value) {
    if constexpr (std::is_same_v<T, platform::Number>) {
        return boxed(value);
    } else {
        if (auto held = std::get_if<T>(&value)) return *held;
        return std::nullopt;
    }
}

// The two levels differ in meaning: an empty optional says no failure is scripted, while an
// optional holding a null ErrorPtr says fail without an error object.
std::optional<ErrorPtr> failureOf(const std::map<std::string, ErrorPtr>& failures, const std::string& name) {
    auto found = failures.find(name);
    if (found == failures.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// Gives one line per call, such as setInt32:forKey:error: "count" = 7. The key, value and context
// parts are left out when absent, and a context without a type shows as "?".
std::ostream& operator<<(std::ostream& out, const DataContainerCall& call) {
    out << call.selector;
    if (!call.key.empty()) out << " \"" << call.key << '"';
    if (call.value) {
        out << " = ";
        writeValue(out, *call.value);
    }
    if (call.context) out << " in context " << (call.context->type() ? call.context->type()->rawValue() : "?");
    return out;
}

RecordingDataContainer::RecordingDataContainer(std::shared_ptr<VXDataType> dataType,
                                               std::shared_ptr<VXDataKind> dataKind, platform::UUID id)
    : id_(id), dataType_(std::move(dataType)), dataKind_(std::move(dataKind)) {}

// Used both by tests to script answers and by write() to store what a setter was handed. It
// records no call.
void RecordingDataContainer::setValue(const std::string& key, DataValue value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(key, std::move(value));
}

// Returns a copy, so the result stays valid after the lock is released and the entry is replaced.
// Tests can look at a value this way without adding to the recorded calls.
std::optional<DataValue> RecordingDataContainer::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

// Scripting the same key again replaces the earlier error. Stored values stay untouched, so reads
// answer them again after clearFailures().
void RecordingDataContainer::failReads(const std::string& key, ErrorPtr error) {
    std::lock_guard lock(mutex_);
    readFailures_.insert_or_assign(key, std::move(error));
}

void RecordingDataContainer::failWrites(const std::string& key, ErrorPtr error) {
    std::lock_guard lock(mutex_);
    writeFailures_.insert_or_assign(key, std::move(error));
}

// Takes no lock itself, because both calls below lock mutex_ and a second lock on the same thread
// would deadlock. The read and write entries share one error object.
void RecordingDataContainer::fail(const std::string& key, ErrorPtr error) {
    failReads(key, error);
    failWrites(key, std::move(error));
}

// The selector is matched as a whole string and must be spelled as the members below pass it to
// receive(), colons included.
void RecordingDataContainer::failMember(const std::string& selector, ErrorPtr error) {
    std::lock_guard lock(mutex_);
    memberFailures_.insert_or_assign(selector, std::move(error));
}

void RecordingDataContainer::clearFailures() {
    std::lock_guard lock(mutex_);
    readFailures_.clear();
    writeFailures_.clear();
    memberFailures_.clear();
}

void RecordingDataContainer::setParent(Ptr parent) {
    std::lock_guard lock(mutex_);
    parent_ = std::move(parent);
}

void RecordingDataContainer::setRoot(Ptr root) {
    std::lock_guard lock(mutex_);
    root_ = root;
}

void RecordingDataContainer::setChildren(const std::vector<Ptr>& children) {
    std::lock_guard lock(mutex_);
    children_.assign(children.begin(), children.end());
}

// Kept weakly: a RecordingDataStore owns its containers, so a strong pointer back would form a
// cycle and neither would be freed.
void RecordingDataContainer::setDataStore(std::shared_ptr<VXDataStore> store) {
    std::lock_guard lock(mutex_);
    dataStore_ = store;
}

void RecordingDataContainer::setCanHaveChildren(bool canHaveChildren) {
    std::lock_guard lock(mutex_);
    canHaveChildren_ = canHaveChildren;
}

// Passing an empty function brings the default behaviour back.
void RecordingDataContainer::onWithinContext(ContextHandler handler) {
    std::lock_guard lock(mutex_);
    contextHandler_ = std::move(handler);
}

// Hands out a snapshot; calls received later don't show up in it.
std::vector<DataContainerCall> RecordingDataContainer::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Filters a snapshot from calls(), so no lock is held while comparing, and the matches keep the
// order in which they were received.
std::vector<DataContainerCall> RecordingDataContainer::callsOf(const std::string& selector) const {
    std::vector<DataContainerCall> matching;
    for (auto& call : calls())
        if (call.selector == selector) matching.push_back(call);
    return matching;
}

std::vector<std::string> RecordingDataContainer::selectors() const {
    std::vector<std::string> names;
    for (auto& call : calls()) names.push_back(call.selector);
    return names;
}

void RecordingDataContainer::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// The gate each overridden member goes through. Lookup and logging happen under one lock, so calls
// from several threads are each logged whole, in the order they took the lock.
std::optional<ErrorPtr> RecordingDataContainer::receive(DataContainerCall call, bool isWrite) {
    std::lock_guard lock(mutex_);
    // A failure scripted for the member takes precedence over one for the key. The key tables are
    // consulted only for calls that carry a key.
    auto failure = failureOf(memberFailures_, call.selector);
    if (!failure && !call.key.empty()) failure = failureOf(isWrite ? writeFailures_ : readFailures_, call.key);
    // Failed calls are logged too. This comes after the lookups because it moves `call`, whose
    // selector and key they read.
    calls_.push_back(std::move(call));
    return failure;
}

// Shared path of the typed getters, which tries three outcomes in order: a scripted failure, a
// missing value, then a value of the wrong type. With "title" holding a string, stringForKey
// answers it, while dateForKey answers nothing and sets valueConversionError.
template <class T>
std::optional<T> RecordingDataContainer::read(const char* selector, const std::string& key, ErrorPtr* error) {
    // The condition tests the outer optional, so a scripted null error still makes the read fail.
    if (auto failure = receive({selector, key, std::nullopt, nullptr}, false)) {
        platform::setError(error, *failure);
        return std::nullopt;
    }
    auto held = value(key);
    if (!held) {
        platform::setError(error, platform::errorFrom(VXDataContainerErrors::valueNilError));
        return std::nullopt;
    }
    auto converted = unboxed<T>(*held);
    if (!converted) platform::setError(error, platform::errorFrom(VXDataContainerErrors::valueConversionError));
    return converted;
}

// Shared path of the setters. A scripted failure returns before anything is stored, so the old
// value survives, yet the attempted value is in the log.
bool RecordingDataContainer::write(const char* selector, const std::string& key, DataValue value, ErrorPtr* error) {
    // `value` is copied into the record since it's still needed for storing below.
    if (auto failure = receive({selector, key, value, nullptr}, true)) {
        platform::setError(error, *failure);
        return false;
    }
    // Replaces whatever was there, even a value of another type: after setString on a key that
    // held a number, number reads of it fail to convert.
    setValue(key, std::move(value));
    return true;
}

// receive() locks mutex_ and releases it before returning, so the lock here has to come after that
// call. The other members that return stored state follow the same order.
platform::UUID RecordingDataContainer::id() {
    receive({"id", {}, std::nullopt, nullptr}, false);
    std::lock_guard lock(mutex_);
    return id_;
}

std::shared_ptr<VXDataKind> RecordingDataContainer::dataKind() {
    receive({"dataKind", {}, std::nullopt, nullptr}, false);
    std::lock_guard lock(mutex_);
    return dataKind_;
}

std::shared_ptr<VXDataType> RecordingDataContainer::dataType() {
    receive({"dataType", {}, std::nullopt, nullptr}, false);
    std::lock_guard lock(mutex_);
    return dataType_;
}

std::shared_ptr<VXDataStore> RecordingDataContainer::dataStore() {
    receive({"dataStore", {}, std::nullopt, nullptr}, false);
    std::lock_guard lock(mutex_);
    // Yields null when no store was set or the one that was set is gone.
    return dataStore_.lock();
}

bool RecordingDataContainer::canHaveChildren() {
    receive({"canHaveChildren", {}, std::nullopt, nullptr}, false);
    std::lock_guard lock(mutex_);
    return canHaveChildren_;
}

VXDataContainer::Ptr RecordingDataContainer::parentWithError(ErrorPtr* error) {
    if (auto failure = receive({"parentWithError:", {}, std::nullopt, nullptr}, false)) {
        platform::setError(error, *failure);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // A missing parent is reported in the same way as a missing value, so callers see null
    // together with valueNilError.
    if (!parent_) platform::setError(error, platform::errorFrom(VXDataContainerErrors::valueNilError));
    return parent_;
}

VXDataContainer::Ptr RecordingDataContainer::rootWithError(ErrorPtr* error) {
    if (auto failure = receive({"rootWithError:", {}, std::nullopt, nullptr}, false)) {
        platform::setError(error, *failure);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // lock() fails both for a root never set and for one already destroyed; either way this
    // container answers as its own root. shared_from_this() requires the container to be owned by
    // a std::shared_ptr, and throws std::bad_weak_ptr otherwise.
    if (auto root = root_.lock()) return root;
    return shared_from_this();
}

// An empty vector means there are no children; std::nullopt is kept for scripted failures.
std::optional<std::vector<VXDataContainer::Ptr>> RecordingDataContainer::childrenWithError(ErrorPtr* error) {
    if (auto failure = receive({"childrenWithError:", {}, std::nullopt, nullptr}, false)) {
        platform::setError(error, *failure);
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    std::vector<Ptr> children;
    // Children that have been destroyed since setChildren() are skipped, so the test has to keep
    // alive those it expects back.
    for (auto& child : children_)
        if (auto alive = child.lock()) children.push_back(std::move(alive));
    return children;
}

bool RecordingDataContainer::withinContext(const VXDataContextPtr& context, const Action& action, ErrorPtr* error) {
    // Logged before the action runs, so this call precedes in calls() whatever the action itself
    // sends to the container. A scripted failure means the action never runs.
    if (auto failure = receive({"withinContext:action:error:", {}, std::nullopt, context}, false)) {
        platform::setError(error, *failure);
        return false;
    }
    ContextHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Copied so that it can run after the lock is released, and so that it stays intact if it
        // installs another handler meanwhile.
        handler = contextHandler_;
    }
    // The action reads and writes this container again, so it runs unlocked.
    if (handler) return handler(context, action, error);
    action(shared_from_this());
    return true;
}

// From here on, each getter and setter only names its selector and value type. Tests pass the same
// selector strings to failMember() and callsOf(), so changing one here silently stops those from
// matching.
std::optional<std::string> RecordingDataContainer::stringForKey(const std::string& key, ErrorPtr* error) {
    return read<std::string>("stringForKey:error:", key, error);
}
bool RecordingDataContainer::setString(const std::string& value, const std::string& key, ErrorPtr* error) {
    return write("setString:forKey:error:", key, value, error);
}
std::optional<platform::UUID> RecordingDataContainer::uuidForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::UUID>("uuidForKey:error:", key, error);
}
bool RecordingDataContainer::setUUID(const platform::UUID& value, const std::string& key, ErrorPtr* error) {
    return write("setUUID:forKey:error:", key, value, error);
}
std::optional<platform::Date> RecordingDataContainer::dateForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::Date>("dateForKey:error:", key, error);
}
bool RecordingDataContainer::setDate(const platform::Date& value, const std::string& key, ErrorPtr* error) {
    return write("setDate:forKey:error:", key, value, error);
}
std::optional<std::vector<std::string>> RecordingDataContainer::stringArrayForKey(const std::string& key,
                                                                                  ErrorPtr* error) {
    return read<std::vector<std::string>>("stringArrayForKey:error:", key, error);
}
bool RecordingDataContainer::setStringArray(const std::vector<std::string>& value, const std::string& key,
                                            ErrorPtr* error) {
    return write("setStringArray:forKey:error:", key, value, error);
}
std::optional<platform::Data> RecordingDataContainer::dataForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::Data>("dataForKey:error:", key, error);
}
bool RecordingDataContainer::setData(const platform::Data& value, const std::string& key, ErrorPtr* error) {
    return write("setData:forKey:error:", key, value, error);
}
// All four boxed-number getters read a platform::Number and differ only in the selector logged.
// After setBool(true), int32NumberForKey therefore answers with the boxed Boolean rather than a
// conversion error.
std::optional<platform::Number> RecordingDataContainer::boolNumberForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::Number>("boolNumberForKey:error:", key, error);
}
bool RecordingDataContainer::setBool(bool value, const std::string& key, ErrorPtr* error) {
    return write("setBool:forKey:error:", key, value, error);
}
std::optional<platform::Number> RecordingDataContainer::int32NumberForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::Number>("int32NumberForKey:error:", key, error);
}
// The argument's exact type selects the variant alternative. A 5 logged here is an std::int32_t
// and compares unequal to a 5 logged by setInt64, so expected calls must be written with the right
// type.
bool RecordingDataContainer::setInt32(std::int32_t value, const std::string& key, ErrorPtr* error) {
    return write("setInt32:forKey:error:", key, value, error);
}
std::optional<platform::Number> RecordingDataContainer::int64NumberForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::Number>("int64NumberForKey:error:", key, error);
}
bool RecordingDataContainer::setInt64(std::int64_t value, const std::string& key, ErrorPtr* error) {
    return write("setInt64:forKey:error:", key, value, error);
}
std::optional<platform::Number> RecordingDataContainer::doubleNumberForKey(const std::string& key, ErrorPtr* error) {
    return read<platform::Number>("doubleNumberForKey:error:", key, error);
}
bool RecordingDataContainer::setDouble(double value, const std::string& key, ErrorPtr* error) {
    return write("setDouble:forKey:error:", key, value, error);
}

// Containers that aren't roots can still be found by identifier. Adding a second container with
// the same identifier replaces the first in the lookup, while roots_ keeps both if both were added
// as roots.
void RecordingDataStore::add(VXDataContainerPtr container, bool isRoot) {
    std::lock_guard lock(mutex_);
    // Stores a copy of the pointer, leaving `container` valid for the move into roots_ below.
    byID_.insert_or_assign(container->id(), container);
    if (isRoot) roots_.push_back(std::move(container));
}

// Answers a copy of the roots in the order they were added; it never fails, and leaves the error
// parameter alone.
std::optional<std::vector<VXDataContainerPtr>> RecordingDataStore::rootDataContainersWithError(ErrorPtr*) {
    std::lock_guard lock(mutex_);
    return roots_;
}

// The error is set only when the lookup misses; on success the out-parameter keeps what it held.
VXDataContainerPtr RecordingDataStore::dataContainerWithID(const platform::UUID& id, ErrorPtr* error) {
    std::lock_guard lock(mutex_);
    auto found = byID_.find(id);
    if (found != byID_.end()) return found->second;
    platform::setError(error, platform::errorFrom(VXDataStoreErrors::dataContainerNotFoundError));
    return nullptr;
}

}  // namespace testkit
