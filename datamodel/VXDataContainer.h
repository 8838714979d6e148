#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataContext.h>
#include <OrvexSDKKit/datamodel/VXDataKind.h>
#include <OrvexSDKKit/datamodel/VXDataStore.h>
#include <OrvexSDKKit/datamodel/VXDataType.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/values/Date.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/values/UUID.h>

// One document object of the host, seen one property at a time. Only the
// host implements it; the framework keeps no copy of any value and asks the
// host again on every read.
//
// Every member with an error out-parameter reports failure the host's way:
// a read returns nothing, a write or the context call returns false, and the
// host may leave a reason in `error` (which may be null when the caller does
// not want it). On success the out-parameter is not looked at.
//
// Booleans and numbers are read as boxed numbers, so that "nothing" can
// signal failure; Booleans are written as 0 or 1.
class ORVEXSDKKIT_EXPORT VXDataContainer {
public:
    using Ptr = std::shared_ptr<VXDataContainer>;
    // Runs the framework's work on the container that the host chooses.
    using Action = std::function<void(const Ptr& container)>;

    virtual ~VXDataContainer() = default;

    // Identity and kind.
    virtual platform::UUID id() = 0;
    virtual std::shared_ptr<VXDataKind> dataKind() = 0;
    virtual std::shared_ptr<VXDataType> dataType() = 0;
    virtual std::shared_ptr<VXDataStore> dataStore() = 0;
    virtual bool canHaveChildren() = 0;

    // Tree navigation.
    virtual Ptr parentWithError(platform::ErrorPtr* error) = 0;
    virtual Ptr rootWithError(platform::ErrorPtr* error) = 0;
    virtual std::optional<std::vector<Ptr>> childrenWithError(platform::ErrorPtr* error) = 0;

    // withinContext:action:error: runs `action` inside the context, with the
    // container the host chooses (not necessarily this one). The host is
    // expected to run it before returning.
    virtual bool withinContext(const VXDataContextPtr& context, const Action& action, platform::ErrorPtr* error) = 0;

    // Typed values, one getter and setter pair per type.
    virtual std::optional<std::string> stringForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setString(const std::string& value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::UUID> uuidForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setUUID(const platform::UUID& value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::Date> dateForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setDate(const platform::Date& value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key,
                                                                      platform::ErrorPtr* error) = 0;
    virtual bool setStringArray(const std::vector<std::string>& value, const std::string& key,
                                platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::Data> dataForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setData(const platform::Data& value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::Number> boolNumberForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setBool(bool value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::Number> int32NumberForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setInt32(std::int32_t value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::Number> int64NumberForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setInt64(std::int64_t value, const std::string& key, platform::ErrorPtr* error) = 0;
    virtual std::optional<platform::Number> doubleNumberForKey(const std::string& key, platform::ErrorPtr* error) = 0;
    virtual bool setDouble(double value, const std::string& key, platform::ErrorPtr* error) = 0;

    // --- Operations the framework adds to every container. ---
    // They raise platform::ErrorException: the host's own error object
    // unchanged, or the generic error (VXGenericError) when the host gave
    // none. Numbers convert by the boxed number's rule (platform::Number):
    // no range check, no default, nothing undefined.

    // Typed reads of the boxed values.
    bool boolFor(const std::string& key);
    std::int32_t int32For(const std::string& key);
    std::int64_t int64For(const std::string& key);
    double doubleFor(const std::string& key);

    // Reads inside a data context: the plain read runs on the container that
    // the host passes into the action. An error raised there wins over a
    // value that another run of the action produced; when the host succeeds
    // without running the action, VXDataContainerErrors::unknown is raised.
    std::string stringFor(const std::string& key, const VXDataContextPtr& context);
    bool boolFor(const std::string& key, const VXDataContextPtr& context);
    std::int32_t int32For(const std::string& key, const VXDataContextPtr& context);
    std::int64_t int64For(const std::string& key, const VXDataContextPtr& context);
    double doubleFor(const std::string& key, const VXDataContextPtr& context);
    platform::UUID uuidFor(const std::string& key, const VXDataContextPtr& context);
    platform::Date dateFor(const std::string& key, const VXDataContextPtr& context);
    std::vector<std::string> stringArrayFor(const std::string& key, const VXDataContextPtr& context);
    platform::Data dataFor(const std::string& key, const VXDataContextPtr& context);

    // Writes inside a data context, on the container the host passes into
    // the action. When the host succeeds without running the action, nothing
    // is written and nothing is raised.
    void setStringFor(const std::string& value, const std::string& key, const VXDataContextPtr& context);
    void setBoolFor(bool value, const std::string& key, const VXDataContextPtr& context);
    void setInt32For(std::int32_t value, const std::string& key, const VXDataContextPtr& context);
    void setInt64For(std::int64_t value, const std::string& key, const VXDataContextPtr& context);
    void setDoubleFor(double value, const std::string& key, const VXDataContextPtr& context);
    void setUUIDFor(const platform::UUID& value, const std::string& key, const VXDataContextPtr& context);
    void setDateFor(const platform::Date& value, const std::string& key, const VXDataContextPtr& context);
    void setStringArrayFor(const std::vector<std::string>& value, const std::string& key,
                           const VXDataContextPtr& context);
    void setDataFor(const platform::Data& value, const std::string& key, const VXDataContextPtr& context);
};

using VXDataContainerPtr = std::shared_ptr<VXDataContainer>;
