#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Picks the accessor class that matches a container's data type.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>
#include <OrvexSDKKit/datamodel/VXDataType.h>

class VXDataContainer;

namespace VXDataPropertyAccessors::OrvexDocument {

// An accessor class as a value: its name, its C++ type and how to create an
// accessor of exactly that class over a container.
struct ORVEXSDKKIT_EXPORT PropertyAccessorType {
    std::string name;  // as spelled inside the namespace, e.g. "Connection::Terminal"
    std::type_index type;
    std::shared_ptr<Base> (*create)(const std::shared_ptr<VXDataContainer>& dataContainer);

    template <class Accessor>
    static PropertyAccessorType of(std::string name) {
        return {std::move(name), typeid(Accessor),
                [](const std::shared_ptr<VXDataContainer>& dataContainer) -> std::shared_ptr<Base> {
                    return std::make_shared<Accessor>(dataContainer);
                }};
    }
};

// Data types are looked up by value: a data type created anew from a string
// finds the entry of the catalogue's constant with that string.
using DataTypeToPropertyAccessorTypeMapping =
    std::unordered_map<VXStringWrapperPtr, PropertyAccessorType, VXStringWrapperHash, VXStringWrapperEqual>;

// Built on first use and never changed afterwards. The catalogue's "base"
// type, and every type it does not list, have no entry.
ORVEXSDKKIT_EXPORT const DataTypeToPropertyAccessorTypeMapping& dataTypeToPropertyAccessorTypeMapping();

// A new accessor over the container, of the class its data type selects, or
// a plain Base for a data type without an entry. Never fails; callers that
// need a particular class cast the result.
ORVEXSDKKIT_EXPORT std::shared_ptr<Base> propertyAccessor(const std::shared_ptr<VXDataContainer>& dataContainer);

}  // namespace VXDataPropertyAccessors::OrvexDocument

// The same, as the container's own convenience.
ORVEXSDKKIT_EXPORT std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Base> orvexDocumentPropertyAccessor(
    const std::shared_ptr<VXDataContainer>& dataContainer);
