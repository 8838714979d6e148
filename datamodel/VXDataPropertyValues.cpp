/*
 * Defines the value-type members that the header only declares, each forwarding to one container
 * operation. Plain reads and writes go through detail::hostRead and detail::hostWrite, which raise
 * when the host reports failure; context reads leave that to the container's own method.
 */
#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/core/VXGenericError.h>

namespace VXDataPropertyValues {

// Strings, identifiers, dates, lists and bytes go to the container as they
// are; Booleans and numbers are read and written in the header.
#define VX_DEFINE_CONTEXT_READ(Name, contextRead)                                           \
    Name::Value Name::readWithinContext(VXDataContainer& container, const std::string& key, \
                                        const std::shared_ptr<VXDataContext>& context) {    \
        return container.contextRead(key, context);                                         \
    }

// The getter and setter are passed as member pointers to templates, so each must name a method
// without overloads. contextRead is called directly and may be overloaded, as boolFor is.
#define VX_DEFINE_HOST_VALUE_TYPE(Name, getter, setter, contextRead)                       \
    Name::Value Name::read(VXDataContainer& container, const std::string& key) {           \
        return detail::hostRead(container, &VXDataContainer::getter, key);                 \
    }                                                                                      \
    void Name::write(VXDataContainer& container, const std::string& key, Argument value) { \
        detail::hostWrite(container, &VXDataContainer::setter, value, key);                \
    }                                                                                      \
    VX_DEFINE_CONTEXT_READ(Name, contextRead)

// This row makes read send stringForKey, write send setString and readWithinContext call
// stringFor(key, context). The Bool and number rows add only the context read, because defining
// their in-class read and write again would not compile.
VX_DEFINE_HOST_VALUE_TYPE(String, stringForKey, setString, stringFor)
VX_DEFINE_CONTEXT_READ(Bool, boolFor)
VX_DEFINE_CONTEXT_READ(Int32, int32For)
VX_DEFINE_CONTEXT_READ(Int64, int64For)
VX_DEFINE_CONTEXT_READ(Double, doubleFor)
VX_DEFINE_HOST_VALUE_TYPE(UUID, uuidForKey, setUUID, uuidFor)
VX_DEFINE_HOST_VALUE_TYPE(Date, dateForKey, setDate, dateFor)
VX_DEFINE_HOST_VALUE_TYPE(StringArray, stringArrayForKey, setStringArray, stringArrayFor)
VX_DEFINE_HOST_VALUE_TYPE(Data, dataForKey, setData, dataFor)

}  // namespace VXDataPropertyValues
