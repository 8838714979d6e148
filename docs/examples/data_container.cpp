// A host's document object as the SDK sees it: a data container that keeps
// its properties in a map, and a property accessor that reads and writes them
// by name. The SDK keeps no copy of any value: every getter asks the
// container again, every setter writes through at once.
#include <OrvexSDKKit/OrvexSDKKit.h>

#include <cstdio>
#include <map>
#include <variant>

namespace {

using platform::ErrorPtr;

constexpr const char* hostErrorDomain = "com.example.host";

// One folder of the host's document. The values are kept in the forms the
// container interface hands over; Booleans and numbers as boxed numbers.
class FolderContainer : public VXDataContainer, public std::enable_shared_from_this<FolderContainer> {
public:
    using Value = std::variant<std::string, platform::UUID, platform::Date, std::vector<std::string>, platform::Data,
                               platform::Number>;

    platform::UUID id() override { return id_; }
    std::shared_ptr<VXDataKind> dataKind() override { return nullptr; }
    // The data type picks the accessor class (here the folder's).
    std::shared_ptr<VXDataType> dataType() override { return VXOrvexDocumentDataType::folder(); }
    std::shared_ptr<VXDataStore> dataStore() override { return nullptr; }
    bool canHaveChildren() override { return true; }

    Ptr parentWithError(ErrorPtr*) override { return nullptr; }  // a root: no parent, and no error
    Ptr rootWithError(ErrorPtr*) override { return nullptr; }
    std::optional<std::vector<Ptr>> childrenWithError(ErrorPtr*) override { return std::vector<Ptr>{}; }

    // This host has no special contexts: the work runs on this container,
    // before the call returns.
    bool withinContext(const VXDataContextPtr&, const Action& action, ErrorPtr*) override {
        action(shared_from_this());
        return true;
    }

    std::optional<std::string> stringForKey(const std::string& key, ErrorPtr* error) override {
        return read<std::string>(key, error);
    }
    bool setString(const std::string& value, const std::string& key, ErrorPtr*) override { return write(key, value); }
    std::optional<platform::UUID> uuidForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::UUID>(key, error);
    }
    bool setUUID(const platform::UUID& value, const std::string& key, ErrorPtr*) override { return write(key, value); }
    std::optional<platform::Date> dateForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::Date>(key, error);
    }
    bool setDate(const platform::Date& value, const std::string& key, ErrorPtr*) override { return write(key, value); }
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key, ErrorPtr* error) override {
        return read<std::vector<std::string>>(key, error);
    }
    bool setStringArray(const std::vector<std::string>& value, const std::string& key, ErrorPtr*) override {
        return write(key, value);
    }
    std::optional<platform::Data> dataForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::Data>(key, error);
    }
    bool setData(const platform::Data& value, const std::string& key, ErrorPtr*) override { return write(key, value); }
    std::optional<platform::Number> boolNumberForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::Number>(key, error);
    }
    bool setBool(bool value, const std::string& key, ErrorPtr*) override { return write(key, platform::Number(value)); }
    std::optional<platform::Number> int32NumberForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::Number>(key, error);
    }
    bool setInt32(std::int32_t value, const std::string& key, ErrorPtr*) override {
        return write(key, platform::Number(std::int64_t{value}));
    }
    std::optional<platform::Number> int64NumberForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::Number>(key, error);
    }
    bool setInt64(std::int64_t value, const std::string& key, ErrorPtr*) override {
        return write(key, platform::Number(value));
    }
    std::optional<platform::Number> doubleNumberForKey(const std::string& key, ErrorPtr* error) override {
        return read<platform::Number>(key, error);
    }
    bool setDouble(double value, const std::string& key, ErrorPtr*) override {
        return write(key, platform::Number(value));
    }

private:
    // A key the folder does not hold, or holds as another type, is a failure
    // with a reason: nothing is made up.
    template <class T>
    std::optional<T> read(const std::string& key, ErrorPtr* error) {
        auto found = values_.find(key);
        if (found != values_.end())
            if (auto* value = std::get_if<T>(&found->second)) return *value;
        platform::setError(error,
                           platform::Error::make(hostErrorDomain, 1, "The folder has no value \"" + key + "\"."));
        return std::nullopt;
    }
    bool write(const std::string& key, Value value) {
        values_[key] = std::move(value);
        return true;
    }

    platform::UUID id_;
    std::map<std::string, Value> values_;
};

}  // namespace

int main() {
    auto folder = std::make_shared<FolderContainer>();

    // The factory picks the accessor class from the container's data type.
    // The accessor holds the container weakly and caches nothing.
    auto accessor = std::dynamic_pointer_cast<VXDataPropertyAccessors::OrvexDocument::Folder>(
        orvexDocumentPropertyAccessor(folder));
    if (!accessor) return 1;

    accessor->setName("Servers");   // a member of Base, from its property table
    accessor->setIsExpanded(true);  // a member of Folder
    std::printf("name: %s, expanded: %s\n", accessor->name().c_str(), accessor->isExpanded() ? "yes" : "no");

    // The key constants are the very strings the accessors send.
    std::printf("key: %s\n", VXDataKeys::OrvexDocument::Folder::isExpanded().c_str());

    // A read the host cannot answer raises the host's own error.
    try {
        accessor->description();
    } catch (const platform::ErrorException& failure) {
        std::printf("description: %s\n", failure.error()->localizedDescription().c_str());
    }

    // Once the host lets go of its object, the accessor says so.
    folder.reset();
    try {
        accessor->name();
    } catch (const platform::ErrorException& failure) {
        std::printf("released: %s\n", failure.error()->domain().c_str());
    }
    return 0;
}
