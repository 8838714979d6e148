#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/core/VXGenericError.h>

namespace VXDataPropertyValues {

namespace {

// The container's own read: a value, or the host's failure raised.
template <class Getter>
auto hostRead(VXDataContainer& container, Getter getter, const std::string& key) {
    platform::ErrorPtr error;
    auto value = (container.*getter)(key, &error);
    if (!value) VXGenericError::raiseHostFailure(std::move(error));
    return std::move(*value);
}

template <class Setter, class Value>
void hostWrite(VXDataContainer& container, Setter setter, const Value& value, const std::string& key) {
    platform::ErrorPtr error;
    if (!(container.*setter)(value, key, &error)) VXGenericError::raiseHostFailure(std::move(error));
}

}  // namespace

// Strings, identifiers, dates, lists and bytes go to the container as they
// are; Booleans and numbers are read through the container's typed reads,
// which unbox the host's number.
#define VX_DEFINE_HOST_VALUE_TYPE(Name, getter, setter, contextRead)                                       \
    Name::Value Name::read(VXDataContainer& container, const std::string& key) {                          \
        return hostRead(container, &VXDataContainer::getter, key);                                         \
    }                                                                                                      \
    VX_DEFINE_WRITE_AND_CONTEXT_READ(Name, setter, contextRead)

#define VX_DEFINE_BOXED_VALUE_TYPE(Name, typedRead, setter, contextRead)                                    \
    Name::Value Name::read(VXDataContainer& container, const std::string& key) {                          \
        return container.typedRead(key);                                                                   \
    }                                                                                                      \
    VX_DEFINE_WRITE_AND_CONTEXT_READ(Name, setter, contextRead)

#define VX_DEFINE_WRITE_AND_CONTEXT_READ(Name, setter, contextRead)                                        \
    void Name::write(VXDataContainer& container, const std::string& key, Argument value) {                \
        hostWrite(container, &VXDataContainer::setter, value, key);                                        \
    }                                                                                                      \
    Name::Value Name::readWithinContext(VXDataContainer& container, const std::string& key,               \
                                        const std::shared_ptr<VXDataContext>& context) {                   \
        return container.contextRead(key, context);                                                        \
    }

VX_DEFINE_HOST_VALUE_TYPE(String, stringForKey, setString, stringFor)
VX_DEFINE_BOXED_VALUE_TYPE(Bool, boolFor, setBool, boolFor)
VX_DEFINE_BOXED_VALUE_TYPE(Int32, int32For, setInt32, int32For)
VX_DEFINE_BOXED_VALUE_TYPE(Int64, int64For, setInt64, int64For)
VX_DEFINE_BOXED_VALUE_TYPE(Double, doubleFor, setDouble, doubleFor)
VX_DEFINE_HOST_VALUE_TYPE(UUID, uuidForKey, setUUID, uuidFor)
VX_DEFINE_HOST_VALUE_TYPE(Date, dateForKey, setDate, dateFor)
VX_DEFINE_HOST_VALUE_TYPE(StringArray, stringArrayForKey, setStringArray, stringArrayFor)
VX_DEFINE_HOST_VALUE_TYPE(Data, dataForKey, setData, dataFor)

}  // namespace VXDataPropertyValues
