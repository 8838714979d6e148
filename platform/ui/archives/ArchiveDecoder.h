#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/archives/Archive.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>

namespace platform {

class ArchiveDecoder;

// The classes that archives name, by name: each makes an object of its
// class from the decoder, which stands on that object's values. The
// platform's own classes are there from first use.
class ORVEXSDKKIT_EXPORT ArchiveClasses {
public:
    using Factory = std::function<ObjectPtr(ArchiveDecoder&)>;
    // Replaces a class of the same name.
    static void add(const std::string& className, Factory factory);
    // The class made with its archive initialiser (a constructor taking the
    // decoder), then set up as platform::create does.
    template <class T>
    static void add(const std::string& className) {
        add(className, [](ArchiveDecoder& decoder) -> ObjectPtr { return create<T>(decoder); });
    }
    // A class whose archive initialiser stops the program with the message
    // (platform::fatal): classes built in code only.
    static void addRefused(const std::string& className, const std::string& message);
    // Refuses the class unless one of that name is there (a host's own stays).
    static void addRefusedIfAbsent(const std::string& className, const std::string& message);
    // Adds the class unless one of that name is there (a host's own stays).
    template <class T>
    static void addIfAbsent(const std::string& className) {
        if (!contains(className)) add<T>(className);
    }
    static void remove(const std::string& className);
    static bool contains(const std::string& className);
    static Factory find(const std::string& className);
};

// Makes the objects of a keyed archive, each at most once, and hands out
// the values of the object being made by key. A missing key, a value of
// another type, an unknown class, a reference to nothing and an object that
// refers back to itself while it is being made raise platform::ErrorException
// (NSCocoaErrorDomain: NSCoderValueNotFoundError for a missing key,
// NSCoderReadCorruptError otherwise) naming the file and the key path.
class ORVEXSDKKIT_EXPORT ArchiveDecoder {
public:
    // Objects from outside the archive that references may name ("owner").
    using Externals = std::map<std::string, ObjectPtr>;
    // How far objects may refer into each other while they are being made.
    static constexpr std::size_t maximumDepth = 128;

    ArchiveDecoder(ArchiveObjectPtr root, std::string fileName, Externals externals = {});
    ~ArchiveDecoder();
    ArchiveDecoder(const ArchiveDecoder&) = delete;
    ArchiveDecoder& operator=(const ArchiveDecoder&) = delete;

    const std::string& fileName() const { return fileName_; }
    // The class name of the object being made ("" at the root).
    const std::string& className() const;
    // Where the decoder stands, as error messages name it ("view.subviews[0]").
    std::string keyPath() const;

    bool containsValueForKey(const std::string& key) const;
    // The keys of the object being made, in the order written.
    std::vector<std::string> allKeys() const;
    // Runs `read` with the decoder standing on the nested object under the
    // key without making an object of it, for records such as an interface
    // file's outlets.
    void decodeNested(const std::string& key, const std::function<void(ArchiveDecoder&)>& read);
    // The value under the key, of type double, std::int64_t (a whole
    // number), bool, std::string, Rect, ColorPtr, FontPtr or ImagePtr (by
    // name, as Image::named finds it; an unknown name is an error).
    template <class T>
    T decode(const std::string& key) {
        if constexpr (std::is_same_v<T, double>)
            return numberValue(key);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return integerValue(key);
        else if constexpr (std::is_same_v<T, bool>)
            return booleanValue(key);
        else if constexpr (std::is_same_v<T, std::string>)
            return stringValue(key);
        else if constexpr (std::is_same_v<T, Rect>)
            return rectValue(key);
        else if constexpr (std::is_same_v<T, ColorPtr>)
            return colorValue(key);
        else if constexpr (std::is_same_v<T, FontPtr>)
            return fontValue(key);
        else if constexpr (std::is_same_v<T, ImagePtr>)
            return imageValue(key);
        else
            static_assert(sizeof(T) == 0, "archives hold no values of this type");
    }
    // Nothing when the key is absent; a value of another type still raises.
    template <class T>
    std::optional<T> decodeIfPresent(const std::string& key) {
        if (!containsValueForKey(key)) return std::nullopt;
        return decode<T>(key);
    }
    // A raw value from that of `first` (0 unless given) to that of `last`,
    // as the enumeration E; nothing when the key is absent.
    template <class E>
    std::optional<E> decodeEnumIfPresent(const std::string& key, E last, E first = E{}) {
        auto raw = decodeIfPresent<std::int64_t>(key);
        if (!raw) return std::nullopt;
        if (*raw < static_cast<std::int64_t>(first) || *raw > static_cast<std::int64_t>(last))
            failAt(key, "no case has the raw value " + std::to_string(*raw));
        return static_cast<E>(*raw);
    }
    // The nested object or referenced object under the key, as class T.
    template <class T = Object>
    std::shared_ptr<T> decodeObject(const std::string& key) {
        return cast<T>(decodeObjectValue(key), key);
    }
    // A null pointer when the key is absent.
    template <class T = Object>
    std::shared_ptr<T> decodeObjectIfPresent(const std::string& key) {
        return containsValueForKey(key) ? decodeObject<T>(key) : nullptr;
    }
    // An array of objects, each of class T; an absent key is an empty array.
    template <class T = Object>
    std::vector<std::shared_ptr<T>> decodeObjects(const std::string& key) {
        std::vector<std::shared_ptr<T>> objects;
        auto values = decodeObjectValues(key);
        for (std::size_t index = 0; index < values.size(); ++index)
            objects.push_back(cast<T>(values[index], key + "[" + std::to_string(index) + "]"));
        return objects;
    }
    // An array of strings; an absent key is an empty array.
    std::vector<std::string> decodeStrings(const std::string& key);
    // For each object of the array under the key (nested, not references),
    // a maker that makes it anew from the archive each time it is called
    // and tells what it made awakeFromNib(), as table cell views come from
    // prototypes; makers outlive the decoder and hold the outside objects
    // weakly. A prototype refers only to its own objects and the outside
    // ones. An absent key is none.
    std::vector<std::function<ObjectPtr()>> decodeObjectMakers(const std::string& key);

    // Every object made so far, in the order their making finished.
    const std::vector<ObjectPtr>& decodedObjects() const { return decoded_; }

    // Raises the corrupt-archive error at the key of the object being made,
    // for checks of the classes' own (a value out of its range).
    [[noreturn]] void failAt(const std::string& key, const std::string& problem) const;

private:
    struct Frame {
        const ArchiveObject* object;
        std::string path;
    };

    template <class T>
    std::shared_ptr<T> cast(const ObjectPtr& object, const std::string& key) {
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (object && !typed) failWrongClass(key, object);
        return typed;
    }
    const ArchiveValue& value(const std::string& key) const;
    double numberValue(const std::string& key) const;
    std::int64_t integerValue(const std::string& key) const;
    bool booleanValue(const std::string& key) const;
    std::string stringValue(const std::string& key) const;
    Rect rectValue(const std::string& key) const;
    ColorPtr colorValue(const std::string& key) const;
    FontPtr fontValue(const std::string& key) const;
    ImagePtr imageValue(const std::string& key) const;
    [[noreturn]] void failType(const std::string& key, const ArchiveValue& value, const char* expected) const;
    [[noreturn]] void failWrongClass(const std::string& key, const ObjectPtr& object) const;
    ObjectPtr decodeObjectValue(const std::string& key);
    std::vector<ObjectPtr> decodeObjectValues(const std::string& key);
    ObjectPtr objectFor(const ArchiveValue& value, const std::string& path);
    ObjectPtr make(const ArchiveObject& object, const std::string& path);

    ArchiveObjectPtr root_;
    std::string fileName_;
    Externals externals_;
    std::map<std::string, const ArchiveObject*> identified_;
    std::map<const ArchiveObject*, ObjectPtr> made_;
    std::vector<Frame> frames_;
    std::vector<ObjectPtr> decoded_;
};

}  // namespace platform
