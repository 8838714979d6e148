#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Object.h>

// An immutable object around one string: the base of the framework's open
// enumerations (log categories, data types, data kinds, context types). The
// framework predefines constants; anyone may create further values, and two
// values are the same when their strings are the same, whatever their class.
//
// Equality is Unicode string equality: canonically equivalent spellings of a
// text are equal; there is no case folding and no trimming. Hashing follows
// the same rule, so an identifier created anew from a string finds the entry
// of a predefined constant in a hashed table.
//
// The raw value is also the identifier's encoded form: a single string.
class ORVEXSDKKIT_EXPORT VXStringWrapper : public platform::Object {
public:
    explicit VXStringWrapper(std::string rawValue);
    // An identifier without a value is not a thing.
    VXStringWrapper() = delete;

    const std::string& rawValue() const { return rawValue_; }
    virtual bool isEmpty() const { return rawValue_.empty(); }
    // The raw value unchanged: no class name, no quotes.
    const std::string& description() const { return rawValue_; }

    // The same object, or any identifier of whatever class with an equal
    // string. Any other object is not equal.
    bool isEqual(const platform::Object& other) const override;
    // Nothing is never equal.
    bool isEqual(const std::shared_ptr<const platform::Object>& other) const;
    bool isEqual(std::string_view text) const;
    std::size_t hash() const override { return hash_; }

    // The hash that an identifier with this raw value has.
    static std::size_t hashOf(std::string_view text);

    // A class-level constant: created once by the caller's function-local
    // static and never destroyed, e.g.
    //   static auto& none = VXStringWrapper::newConstant<VXDataType>("");
    template <class T>
    static const std::shared_ptr<T>& newConstant(std::string rawValue) {
        return *new std::shared_ptr<T>(std::make_shared<T>(std::move(rawValue)));
    }

    friend bool operator==(const VXStringWrapper& a, const VXStringWrapper& b) { return a.isEqual(b); }
    friend bool operator==(const VXStringWrapper& a, std::string_view b) { return a.isEqual(b); }

private:
    std::string rawValue_;
    // The canonical (decomposed) form that equality and hashing compare.
    std::string canonical_;
    std::size_t hash_;
};

using VXStringWrapperPtr = std::shared_ptr<const VXStringWrapper>;

// Hashing and equality of identifiers held by pointer, for hashed tables
// keyed by identifiers. Both accept plain strings as well (heterogeneous
// look-up), and a null pointer is equal only to a null pointer.
struct ORVEXSDKKIT_EXPORT VXStringWrapperHash {
    using is_transparent = void;
    std::size_t operator()(const VXStringWrapperPtr& value) const { return value ? value->hash() : 0; }
    std::size_t operator()(std::string_view text) const { return VXStringWrapper::hashOf(text); }
};

struct ORVEXSDKKIT_EXPORT VXStringWrapperEqual {
    using is_transparent = void;
    bool operator()(const VXStringWrapperPtr& a, const VXStringWrapperPtr& b) const {
        return a && b ? a->isEqual(*b) : a == b;
    }
    bool operator()(const VXStringWrapperPtr& a, std::string_view b) const { return a && a->isEqual(b); }
    bool operator()(std::string_view a, const VXStringWrapperPtr& b) const { return b && b->isEqual(a); }
};
