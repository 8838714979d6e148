/*
 * Declares a data container that keeps Booleans and numbers in one map and stands alone, without
 * parent, root, children or store. The Boolean and number methods reach the map through number and
 * store, while the string, UUID, date, array and data methods answer at once without looking at
 * the key. No method writes to its error argument, so a caller learns of a refusal only from the
 * nullopt, null or false it gets.
 */
#pragma once

#include <OrvexSDKKit/datamodel/VXDataContainer.h>

#include <string>
#include <unordered_map>

namespace bench {

// The document object a host keeps in memory: Booleans and numbers in a hash
// map, every other read answering nothing.
class InMemoryDataContainer : public VXDataContainer {
public:
    platform::UUID id() override { return id_; }
    std::shared_ptr<VXDataKind> dataKind() override { return VXDataKind::none(); }
    std::shared_ptr<VXDataType> dataType() override { return VXDataType::none(); }
    std::shared_ptr<VXDataStore> dataStore() override { return nullptr; }
    bool canHaveChildren() override { return false; }
    Ptr parentWithError(platform::ErrorPtr*) override { return nullptr; }
    Ptr rootWithError(platform::ErrorPtr*) override { return nullptr; }
    std::optional<std::vector<Ptr>> childrenWithError(platform::ErrorPtr*) override { return std::nullopt; }
    // Answers false without ever running the action.
    bool withinContext(const VXDataContextPtr&, const Action&, platform::ErrorPtr*) override { return false; }

    std::optional<std::string> stringForKey(const std::string&, platform::ErrorPtr*) override { return std::nullopt; }
    // A refused write keeps nothing: the value is dropped and false returned, so stringForKey on
    // the same key still answers nullopt.
    bool setString(const std::string&, const std::string&, platform::ErrorPtr*) override { return false; }
    std::optional<platform::UUID> uuidForKey(const std::string&, platform::ErrorPtr*) override { return std::nullopt; }
    bool setUUID(const platform::UUID&, const std::string&, platform::ErrorPtr*) override { return false; }
    std::optional<platform::Date> dateForKey(const std::string&, platform::ErrorPtr*) override { return std::nullopt; }
    bool setDate(const platform::Date&, const std::string&, platform::ErrorPtr*) override { return false; }
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string&, platform::ErrorPtr*) override {
        return std::nullopt;
    }
    bool setStringArray(const std::vector<std::string>&, const std::string&, platform::ErrorPtr*) override {
        return false;
    }
    std::optional<platform::Data> dataForKey(const std::string&, platform::ErrorPtr*) override { return std::nullopt; }
    bool setData(const platform::Data&, const std::string&, platform::ErrorPtr*) override { return false; }

    // Out of line, as a host's own container would be to the code that calls it.
    std::optional<platform::Number> boolNumberForKey(const std::string& key, platform::ErrorPtr*) override;
    bool setBool(bool value, const std::string& key, platform::ErrorPtr*) override;
    std::optional<platform::Number> int32NumberForKey(const std::string& key, platform::ErrorPtr*) override;
    bool setInt32(std::int32_t value, const std::string& key, platform::ErrorPtr*) override;
    std::optional<platform::Number> int64NumberForKey(const std::string& key, platform::ErrorPtr*) override;
    bool setInt64(std::int64_t value, const std::string& key, platform::ErrorPtr*) override;
    std::optional<platform::Number> doubleNumberForKey(const std::string& key, platform::ErrorPtr*) override;
    bool setDouble(double value, const std::string& key, platform::ErrorPtr*) override;

private:
    // Answers a copy, so what a caller holds does not change when the key is written again.
    std::optional<platform::Number> number(const std::string& key) const;
    bool store(const std::string& key, platform::Number value);

    platform::UUID id_;
    // Shared by all the number types, so setInt32 and setBool on the same key overwrite each
    // other. Nothing here locks it, so use from several threads needs a lock outside.
    std::unordered_map<std::string, platform::Number> numbers_;
};

}  // namespace bench
