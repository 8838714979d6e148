/*
 * Gives C++ callers typed reads and writes on a host's data container, with failures arriving as
 * raised errors. Reads without a context call the host's getters on this container. The overloads
 * with a context wrap the same work in an action, hand it to withinContext and let the host choose
 * the container it runs on. The outcome comes back through slots shared by action and caller,
 * which are looked at only after the host has returned.
 */
#include <OrvexSDKKit/datamodel/VXDataContainer.h>

#include <mutex>

#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/core/VXGenericError.h>

using platform::ErrorPtr;

namespace {

using VXDataPropertyValues::detail::hostRead;
using VXDataPropertyValues::detail::hostReadNumber;
using VXDataPropertyValues::detail::hostWrite;

// The container the host passed into an action. Passing nothing is the
// host's fault; it becomes an error of the call rather than a crash.
VXDataContainer& actionContainer(const VXDataContainerPtr& container) {
    // Raised inside the action's try block, so it ends up in the error slot and reaches the caller
    // once the host has returned.
    if (!container) platform::raise(VXDataContainerErrors::unknown);
    return *container;
}

// The slots outlive the call on purpose: a host that runs the action late
// writes into them harmlessly instead of into a finished stack frame.
template <class T>
struct Slots {
    // Guards both slots, since the action may still be running or run again while the caller
    // collects the outcome.
    std::mutex mutex;
    std::optional<T> result;
    ErrorPtr error;
};

// Stands in for "no value" in writes, because std::optional<void> does not exist.
struct NoResult {};

// Runs `operation` inside the context on the container the host chooses, and
// reports what happened in the order the contract gives: the host's failure
// first, then an error raised by any run of the operation, then its result.
template <class T, class Operation>
std::optional<T> runWithinContext(VXDataContainer& self, const VXDataContextPtr& context, Operation operation) {
    // Shared ownership: the action holds its own reference, so the slots live as long as the host
    // keeps the action.
    auto slots = std::make_shared<Slots<T>>();
    ErrorPtr hostError;
    // The action captures by value for the same reason; a reference to a local would dangle if the
    // host ran it late.
    bool succeeded = self.withinContext(
        context,
        [slots, operation](const VXDataContainerPtr& container) {
            std::optional<T> value;
            ErrorPtr error;
            // A raised error is stored and raised again on the caller's side, so it does not
            // unwind through the host's code.
            try {
                value = operation(actionContainer(container));
            } catch (const platform::ErrorException& raised) {
                error = raised.error();
            }
            // Taken only after the operation is done, so the lock is not held while host code
            // runs.
            std::lock_guard lock(slots->mutex);
            // If the host runs the action more than once, the last result wins, but an error
            // stays: a failing run followed by a good one still ends in the error.
            if (error) {
                slots->error = std::move(error);
            } else {
                slots->result = std::move(value);
            }
        },
        &hostError);
    // Checked before the slots, so a host that reports failure overrides even a result the action
    // has already stored.
    if (!succeeded) VXGenericError::raiseHostFailure(std::move(hostError));
    std::lock_guard lock(slots->mutex);
    if (slots->error) platform::raise(slots->error);
    // Empty when the host reported success without having run the action by now.
    return std::move(slots->result);
}

template <class T, class Read>
T readWithinContext(VXDataContainer& self, const VXDataContextPtr& context, Read read) {
    auto result = runWithinContext<T>(self, context, read);
    // A read must have a value to return, so a host that claims success but never ran the action
    // causes an error here.
    if (!result) platform::raise(VXDataContainerErrors::unknown);
    return std::move(*result);
}

// The value and key are copied into the action and remain valid if it runs after the caller is
// gone; for long lists or data this means a copy of the whole content.
template <class Setter, class Value>
void writeWithinContext(VXDataContainer& self, const VXDataContextPtr& context, Setter setter, const Value& value,
                        const std::string& key) {
    // Nothing is taken from the returned optional; failures still reach the caller as raised
    // errors.
    runWithinContext<NoResult>(self, context, [setter, value, key](VXDataContainer& container) {
        hostWrite(container, setter, value, key);
        return NoResult{};
    });
}

// Chosen by the fourth argument, the key; it wraps a host getter and passes it to the
// three-argument overload above.
template <class Getter>
auto readWithinContext(VXDataContainer& self, const VXDataContextPtr& context, Getter getter, const std::string& key) {
    using T = typename std::invoke_result_t<Getter, VXDataContainer&, const std::string&, ErrorPtr*>::value_type;
    // The type is taken from what the getter returns: a getter giving std::optional<std::string>
    // makes this a read of std::string.
    return readWithinContext<T>(self, context,
                                [getter, key](VXDataContainer& container) { return hostRead(container, getter, key); });
}

}  // namespace

// Two member pointers do the work: one fetches a number object from the host, the other turns it
// into a bool. The other numeric reads differ only in this pair.
bool VXDataContainer::boolFor(const std::string& key) {
    return hostReadNumber(*this, &VXDataContainer::boolNumberForKey, key, &platform::Number::boolValue);
}

std::int32_t VXDataContainer::int32For(const std::string& key) {
    return hostReadNumber(*this, &VXDataContainer::int32NumberForKey, key, &platform::Number::int32Value);
}

std::int64_t VXDataContainer::int64For(const std::string& key) {
    return hostReadNumber(*this, &VXDataContainer::int64NumberForKey, key, &platform::Number::int64Value);
}

double VXDataContainer::doubleFor(const std::string& key) {
    return hostReadNumber(*this, &VXDataContainer::doubleNumberForKey, key, &platform::Number::doubleValue);
}

// For example, a read of "Name" enters the context, calls stringForKey on the container the host
// passes in, stores the string in the result slot and returns it from there.
std::string VXDataContainer::stringFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext(*this, context, &VXDataContainer::stringForKey, key);
}

// The host's getter yields a number object, not a bool, so the type cannot be taken from it. It is
// named here, and the action calls the overload without a context on the host's container, which
// does the conversion.
bool VXDataContainer::boolFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext<bool>(*this, context,
                                   [key](VXDataContainer& container) { return container.boolFor(key); });
}

std::int32_t VXDataContainer::int32For(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext<std::int32_t>(*this, context,
                                           [key](VXDataContainer& container) { return container.int32For(key); });
}

std::int64_t VXDataContainer::int64For(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext<std::int64_t>(*this, context,
                                           [key](VXDataContainer& container) { return container.int64For(key); });
}

double VXDataContainer::doubleFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext<double>(*this, context,
                                     [key](VXDataContainer& container) { return container.doubleFor(key); });
}

// No type needs naming here, since uuidForKey already returns the type the caller gets; dates,
// string lists and data are read the same way.
platform::UUID VXDataContainer::uuidFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext(*this, context, &VXDataContainer::uuidForKey, key);
}

platform::Date VXDataContainer::dateFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext(*this, context, &VXDataContainer::dateForKey, key);
}

std::vector<std::string> VXDataContainer::stringArrayFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext(*this, context, &VXDataContainer::stringArrayForKey, key);
}

platform::Data VXDataContainer::dataFor(const std::string& key, const VXDataContextPtr& context) {
    return readWithinContext(*this, context, &VXDataContainer::dataForKey, key);
}

// The setter is called on the container the host passes to the action, which need not be this one.
void VXDataContainer::setStringFor(const std::string& value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setString, value, key);
}

void VXDataContainer::setBoolFor(bool value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setBool, value, key);
}

void VXDataContainer::setInt32For(std::int32_t value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setInt32, value, key);
}

void VXDataContainer::setInt64For(std::int64_t value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setInt64, value, key);
}

void VXDataContainer::setDoubleFor(double value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setDouble, value, key);
}

void VXDataContainer::setUUIDFor(const platform::UUID& value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setUUID, value, key);
}

void VXDataContainer::setDateFor(const platform::Date& value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setDate, value, key);
}

// The list is copied before the host is called, so changes the caller makes to it afterwards do
// not affect the write.
void VXDataContainer::setStringArrayFor(const std::vector<std::string>& value, const std::string& key,
                                        const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setStringArray, value, key);
}

void VXDataContainer::setDataFor(const platform::Data& value, const std::string& key, const VXDataContextPtr& context) {
    writeWithinContext(*this, context, &VXDataContainer::setData, value, key);
}
