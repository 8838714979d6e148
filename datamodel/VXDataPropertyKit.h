#pragma once

// Expands the property tables (the .inc files beside the key and accessor
// classes) into key constants, getters and setters. A table row reads
//
//     VX_PROPERTY(ValueType, property, Key, Access)
//
// ValueType names a member of VXDataPropertyValues (String, Bool, Int32,
// Int64, Double, UUID, Date, StringArray, Data); Access is ReadWrite,
// ReadOnly, KeyOnly (a key constant without accessor members) or
// UnsafeReflection (a reader that takes an unsafe-reflection context).
//
// The key string and the setter's name are made from the same token, so
// "set" + key cannot drift from the key that is sent: the row
// VX_PROPERTY(String, iTermKeyMappings, iTermKeyMappings, ReadWrite) gives
// the key "iTermKeyMappings" and the setter setiTermKeyMappings.
//
// A class body includes its table with VX_PROPERTY defined as
// VX_DECLARE_KEY (key classes) or VX_DECLARE_ACCESSOR (accessor classes);
// the class's source file includes it once more with VX_PROPERTY forwarding
// to VX_DEFINE_ROW(KeyClass, AccessorClass, ...).

#include <memory>
#include <string>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>

class VXOrvexDocumentUnsafeReflectionDataContext;

// Declarations inside a key class.
#define VX_DECLARE_KEY(ValueType, property, Key, Access) static const std::string& property();

// Declarations inside an accessor class.
#define VX_DECLARE_ACCESSOR(ValueType, property, Key, Access) VX_DECLARE_ACCESSOR_##Access(ValueType, property, Key)
#define VX_DECLARE_ACCESSOR_KeyOnly(ValueType, property, Key)
#define VX_DECLARE_ACCESSOR_ReadOnly(ValueType, property, Key) VXDataPropertyValues::ValueType::Value property() const;
#define VX_DECLARE_ACCESSOR_ReadWrite(ValueType, property, Key) \
    VX_DECLARE_ACCESSOR_ReadOnly(ValueType, property,           \
                                 Key) void set##Key(VXDataPropertyValues::ValueType::Argument value) const;
#define VX_DECLARE_ACCESSOR_UnsafeReflection(ValueType, property, Key) \
    VXDataPropertyValues::ValueType::Value property(                   \
        const std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>& unsafeReflectionContext) const;

// Definitions in the source file: the key constant and the accessor members
// of one row. The accessor holds its own copy of the key and never asks the
// key class for it.
#define VX_DEFINE_ROW(KeyClass, AccessorClass, ValueType, property, Key, Access) \
    const std::string& KeyClass::property() {                                    \
        static const std::string key{#Key};                                      \
        return key;                                                              \
    }                                                                            \
    VX_DEFINE_ACCESSOR_##Access(AccessorClass, ValueType, property, Key)

#define VX_DEFINE_ACCESSOR_KeyOnly(AccessorClass, ValueType, property, Key)
#define VX_DEFINE_ACCESSOR_ReadOnly(AccessorClass, ValueType, property, Key) \
    VXDataPropertyValues::ValueType::Value AccessorClass::property() const { \
        static const std::string key{#Key};                                  \
        return readProperty<VXDataPropertyValues::ValueType>(key);           \
    }
#define VX_DEFINE_ACCESSOR_ReadWrite(AccessorClass, ValueType, property, Key)                          \
    VX_DEFINE_ACCESSOR_ReadOnly(AccessorClass, ValueType, property, Key) void AccessorClass::set##Key( \
        VXDataPropertyValues::ValueType::Argument value) const {                                       \
        static const std::string key{#Key};                                                            \
        writeProperty<VXDataPropertyValues::ValueType>(key, value);                                    \
    }
#define VX_DEFINE_ACCESSOR_UnsafeReflection(AccessorClass, ValueType, property, Key)        \
    VXDataPropertyValues::ValueType::Value AccessorClass::property(                         \
        const std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>& context) const { \
        static const std::string key{#Key};                                                 \
        return readPropertyWithinContext<VXDataPropertyValues::ValueType>(key, context);    \
    }

// The usual case: a key class and an accessor class of the same name.
#define VX_DEFINE_DOCUMENT_ROW(Name, ...) \
    VX_DEFINE_ROW(VXDataKeys::OrvexDocument::Name, VXDataPropertyAccessors::OrvexDocument::Name, __VA_ARGS__)
