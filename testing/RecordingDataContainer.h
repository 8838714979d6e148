#pragma once

// An in-memory document object for tests: it answers from values that a test
// puts in, fails where a test scripts a failure, and records every call it
// receives in order, so that a test can check exactly which host messages
// the framework sent.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>

namespace testkit {

// A value held by a recording container, or handed to one of its setters.
// Setters record the type they were called with (a setInt32 records an
// std::int32_t); platform::Number is for scripted boxed answers.
using DataValue = std::variant<std::string, platform::UUID, platform::Date, std::vector<std::string>, platform::Data,
                               bool, std::int32_t, std::int64_t, double, platform::Number>;

// One message received, named by its selector ("stringForKey:error:",
// "setInt32:forKey:error:", "withinContext:action:error:", "id", ...).
struct DataContainerCall {
    std::string selector;
    std::string key;                 // empty for members without a key
    std::optional<DataValue> value;  // what a setter was handed
    VXDataContextPtr context;        // what withinContext was handed

    friend bool operator==(const DataContainerCall&, const DataContainerCall&) = default;
};
std::ostream& operator<<(std::ostream& out, const DataContainerCall& call);

class RecordingDataContainer : public VXDataContainer, public std::enable_shared_from_this<RecordingDataContainer> {
public:
    // Answers withinContext:action:error:. The default runs the action once
    // with this container and succeeds.
    using ContextHandler =
        std::function<bool(const VXDataContextPtr& context, const Action& action, platform::ErrorPtr* error)>;

    explicit RecordingDataContainer(std::shared_ptr<VXDataType> dataType = VXDataType::none(),
                                    std::shared_ptr<VXDataKind> dataKind = VXDataKind::none(),
                                    platform::UUID id = platform::UUID());

    // --- Scripting ---
    // What reads of `key` answer; a write replaces it. A read of a key
    // without a value answers nothing with VXDataContainerErrors::valueNilError,
    // a read of another type nothing with valueConversionError. Every numeric
    // and Boolean value answers every boxed-number read.
    void setValue(const std::string& key, DataValue value);
    void setValue(const std::string& key, const char* value) { setValue(key, std::string(value)); }
    std::optional<DataValue> value(const std::string& key) const;
    // Reads (or writes, or both) of `key` fail, leaving `error` in the
    // out-parameter; a null error is a failure with the out-parameter empty.
    void failReads(const std::string& key, platform::ErrorPtr error);
    void failWrites(const std::string& key, platform::ErrorPtr error);
    void fail(const std::string& key, platform::ErrorPtr error);
    // Every call of that member fails, whatever its key.
    void failMember(const std::string& selector, platform::ErrorPtr error);
    void clearFailures();

    // The parent is held strongly; the root and the children weakly (a
    // parent that held its children would make a cycle with their parents).
    void setParent(Ptr parent);  // unset: nothing, with valueNilError
    void setRoot(Ptr root);      // unset: this container
    void setChildren(const std::vector<Ptr>& children);
    void setDataStore(std::shared_ptr<VXDataStore> store);
    void setCanHaveChildren(bool canHaveChildren);
    void onWithinContext(ContextHandler handler);

    // --- Recording ---
    std::vector<DataContainerCall> calls() const;
    std::vector<DataContainerCall> callsOf(const std::string& selector) const;
    std::vector<std::string> selectors() const;
    void clearCalls();

    // --- VXDataContainer ---
    platform::UUID id() override;
    std::shared_ptr<VXDataKind> dataKind() override;
    std::shared_ptr<VXDataType> dataType() override;
    std::shared_ptr<VXDataStore> dataStore() override;
    bool canHaveChildren() override;
    Ptr parentWithError(platform::ErrorPtr* error) override;
    Ptr rootWithError(platform::ErrorPtr* error) override;
    std::optional<std::vector<Ptr>> childrenWithError(platform::ErrorPtr* error) override;
    bool withinContext(const VXDataContextPtr& context, const Action& action, platform::ErrorPtr* error) override;

    std::optional<std::string> stringForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setString(const std::string& value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<platform::UUID> uuidForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setUUID(const platform::UUID& value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<platform::Date> dateForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setDate(const platform::Date& value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key,
                                                              platform::ErrorPtr* error) override;
    bool setStringArray(const std::vector<std::string>& value, const std::string& key,
                        platform::ErrorPtr* error) override;
    std::optional<platform::Data> dataForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setData(const platform::Data& value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<platform::Number> boolNumberForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setBool(bool value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<platform::Number> int32NumberForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setInt32(std::int32_t value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<platform::Number> int64NumberForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setInt64(std::int64_t value, const std::string& key, platform::ErrorPtr* error) override;
    std::optional<platform::Number> doubleNumberForKey(const std::string& key, platform::ErrorPtr* error) override;
    bool setDouble(double value, const std::string& key, platform::ErrorPtr* error) override;

private:
    // Records the call; answers the scripted failure when there is one.
    std::optional<platform::ErrorPtr> receive(DataContainerCall call, bool isWrite);
    template <class T>
    std::optional<T> read(const char* selector, const std::string& key, platform::ErrorPtr* error);
    bool write(const char* selector, const std::string& key, DataValue value, platform::ErrorPtr* error);

    mutable std::mutex mutex_;
    platform::UUID id_;
    std::shared_ptr<VXDataType> dataType_;
    std::shared_ptr<VXDataKind> dataKind_;
    std::weak_ptr<VXDataStore> dataStore_;
    bool canHaveChildren_ = false;
    Ptr parent_;
    std::weak_ptr<VXDataContainer> root_;
    std::vector<std::weak_ptr<VXDataContainer>> children_;
    ContextHandler contextHandler_;
    std::map<std::string, DataValue> values_;
    std::map<std::string, platform::ErrorPtr> readFailures_;
    std::map<std::string, platform::ErrorPtr> writeFailures_;
    std::map<std::string, platform::ErrorPtr> memberFailures_;
    std::vector<DataContainerCall> calls_;
};

// A data context with fixed answers, until the framework's own contexts are
// at hand.
class StubDataContext : public VXDataContext {
public:
    explicit StubDataContext(std::shared_ptr<VXDataContextType> type = VXDataContextType::none(),
                             std::string localizedReason = {}, std::shared_ptr<platform::Object> data = nullptr)
        : type_(std::move(type)), localizedReason_(std::move(localizedReason)), data_(std::move(data)) {}
    std::shared_ptr<VXDataContextType> type() const override { return type_; }
    std::string localizedReason() const override { return localizedReason_; }
    std::shared_ptr<platform::Object> data() const override { return data_; }

private:
    std::shared_ptr<VXDataContextType> type_;
    std::string localizedReason_;
    std::shared_ptr<platform::Object> data_;
};

// A store over recording containers: finds them by identifier, answers
// VXDataStoreErrors::dataContainerNotFoundError for others.
class RecordingDataStore : public VXDataStore {
public:
    // Reads the container's id (a recording container records that call).
    void add(VXDataContainerPtr container, bool isRoot = true);
    std::optional<std::vector<VXDataContainerPtr>> rootDataContainersWithError(platform::ErrorPtr* error) override;
    VXDataContainerPtr dataContainerWithID(const platform::UUID& id, platform::ErrorPtr* error) override;

private:
    std::mutex mutex_;
    std::vector<VXDataContainerPtr> roots_;
    std::map<platform::UUID, VXDataContainerPtr> byID_;
};

}  // namespace testkit
