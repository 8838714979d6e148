/*
 * Turns a tree of archive values into live objects. The constructor indexes identifiers and puts a
 * frame for the root on a stack; after that, lookups by key read the object in the top frame. An
 * object value or reference leads to a factory found by class name, which runs with a new frame on
 * top and calls back into the same decoder for its own values, so decoding recurses through the
 * factories. Finished objects are remembered by the address of their archive object, so nested
 * values and references to one archive object share one result. Failed steps raise an error
 * carrying the file name and key path.
 */
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

#include <cmath>
#include <set>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/detail/PlatformArchiveClasses.h>
#include <OrvexSDKKit/platform/ui/views/detail/NamedBuilderTable.h>

namespace platform {

namespace {

using ClassTable = detail::NamedBuilderTable<ArchiveClasses::Factory>;

// The platform's classes go in once, at the first call, so a host's class added later under the
// same name replaces the platform's and is not overwritten. The filling function must work on the
// table it is handed: calling back into ArchiveClasses would re-enter this static while it is
// being initialised, which is undefined.
ClassTable& classTable() {
    static ClassTable& table = []() -> ClassTable& {
        auto& shared = ClassTable::shared();
        detail::addPlatformArchiveClasses(shared);
        return shared;
    }();
    return table;
}

// Leaves the frame the decoder stepped into, however the step ends.
template <class Frames>
struct PopOnExit {
    Frames& frames;
    ~PopOnExit() { frames.pop_back(); }
};
// Before C++20 an aggregate's type arguments are not deduced from its braces. With this guide, the
// uses below need not spell out a vector of the decoder's private Frame.
template <class Frames>
PopOnExit(Frames&) -> PopOnExit<Frames>;

// "view" and "subviews[0]" give "view.subviews[0]"; a key that itself starts with "[" is attached
// without a dot, and at the root the key stands alone.
std::string joined(const std::string& path, const std::string& key) {
    if (path.empty() || (!key.empty() && key.front() == '[')) return path + key;
    return path + "." + key;
}

}  // namespace

void ArchiveClasses::add(const std::string& className, Factory factory) {
    classTable().add(className, std::move(factory));
}

// The name counts as present, so contains() is true and find() succeeds; the program stops only
// when an archive asks for an object of the class.
void ArchiveClasses::addRefused(const std::string& className, const std::string& message) {
    add(className, [message](ArchiveDecoder&) -> ObjectPtr { fatal(message); });
}

void ArchiveClasses::addRefusedIfAbsent(const std::string& className, const std::string& message) {
    if (!contains(className)) addRefused(className, message);
}

void ArchiveClasses::remove(const std::string& className) { classTable().remove(className); }

bool ArchiveClasses::contains(const std::string& className) { return classTable().contains(className); }

ArchiveClasses::Factory ArchiveClasses::find(const std::string& className) { return classTable().find(className); }

ArchiveDecoder::ArchiveDecoder(ArchiveObjectPtr root, std::string fileName, Externals externals)
    : root_(std::move(root)), fileName_(std::move(fileName)), externals_(std::move(externals)) {
    // Must come before the walk, which dereferences the root.
    if (!root_) ArchiveError::raise(ArchiveError::readCorrupt, fileName_, "", "there is no archive");
    // Identifiers of every object, found without recursion: an archive built
    // in code has no nesting limit of its own.
    std::vector<const ArchiveObject*> pending{root_.get()};
    std::vector<const ArchiveValue*> values;
    // One archive object may be reached by several pointers. Without this set its second visit
    // would look like a duplicate identifier, and a cycle would never end.
    std::set<const ArchiveObject*> seen;
    while (!pending.empty() || !values.empty()) {
        // Values are drained before the next object is taken. Arrays only unfold onto the same
        // stack, so arrays inside arrays need no special case.
        if (!values.empty()) {
            const ArchiveValue* value = values.back();
            values.pop_back();
            if (auto object = value->get<ArchiveObjectPtr>()) {
                // A null object is passed over here and raises only if its key is decoded.
                if (*object) pending.push_back(object->get());
            } else if (auto array = value->get<ArchiveValue::Array>()) {
                for (const auto& element : *array) values.push_back(&element);
            }
            continue;
        }
        const ArchiveObject* object = pending.back();
        pending.pop_back();
        if (!seen.insert(object).second) continue;
        // Since each object gets here once, a failed insertion means that a different object
        // already holds the identifier.
        if (!object->identifier.empty() && !identified_.emplace(object->identifier, object).second)
            ArchiveError::raise(ArchiveError::readCorrupt, fileName_, "",
                                "the identifier \"" + object->identifier + "\" names two objects");
        for (const auto& entry : object->entries) values.push_back(&entry.second);
    }
    // The root's frame is not popped by any step, so frames_.back() is valid for the decoder's
    // whole life. Frames and both maps hold raw pointers into the tree, which root_ keeps alive.
    frames_.push_back({root_.get(), ""});
}

ArchiveDecoder::~ArchiveDecoder() = default;

const std::string& ArchiveDecoder::className() const { return frames_.back().object->className; }

std::string ArchiveDecoder::keyPath() const { return frames_.back().path; }

bool ArchiveDecoder::containsValueForKey(const std::string& key) const {
    return frames_.back().object->find(key) != nullptr;
}

std::vector<std::string> ArchiveDecoder::allKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : frames_.back().object->entries) keys.push_back(entry.first);
    return keys;
}

// No factory runs and nothing enters made_, but the frame counts like any other: it adds to the
// depth that make() limits, and a reference to this object from inside `read` is refused as
// referring back to itself.
void ArchiveDecoder::decodeNested(const std::string& key, const std::function<void(ArchiveDecoder&)>& read) {
    const auto& found = value(key);
    auto nested = found.get<ArchiveObjectPtr>();
    if (!nested || !*nested) failType(key, found, "an object");
    frames_.push_back({nested->get(), joined(frames_.back().path, key)});
    // Set up after the push, so that a push that throws does not cost the caller its own frame.
    PopOnExit pop{frames_};
    read(*this);
}

void ArchiveDecoder::failAt(const std::string& key, const std::string& problem) const {
    ArchiveError::raise(ArchiveError::readCorrupt, fileName_, joined(frames_.back().path, key), problem);
}

// The typed readers all come through here, so an absent key raises valueNotFound and a value of
// the wrong type readCorrupt. Callers for whom absence is fine ask containsValueForKey first.
const ArchiveValue& ArchiveDecoder::value(const std::string& key) const {
    const ArchiveValue* found = frames_.back().object->find(key);
    if (!found) {
        const auto& name = className();
        ArchiveError::raise(ArchiveError::valueNotFound, fileName_, joined(frames_.back().path, key),
                            "no value for the key" + (name.empty() ? std::string() : " in " + name));
    }
    return *found;
}

void ArchiveDecoder::failType(const std::string& key, const ArchiveValue& found, const char* expected) const {
    failAt(key, std::string("expected ") + expected + ", found " + found.typeName());
}

void ArchiveDecoder::failWrongClass(const std::string& key, const ObjectPtr& object) const {
    failAt(key, "an object of class " + object->className() + " is not of the class the key needs");
}

double ArchiveDecoder::numberValue(const std::string& key) const {
    const auto& found = value(key);
    if (auto number = found.get<double>()) return *number;
    failType(key, found, "a number");
}

std::int64_t ArchiveDecoder::integerValue(const std::string& key) const {
    const auto& found = value(key);
    auto number = found.get<double>();
    if (!number) failType(key, found, "a whole number");
    // Doubles hold every integer up to 2^53 exactly; beyond that a file
    // cannot mean one integer.
    constexpr double limit = 9007199254740992.0;
    // 3.0 passes and 2.5 does not, as trunc gives 2. NaN fails the first test because it differs
    // from itself, infinity fails the second, and so the cast below stays in range.
    if (std::trunc(*number) != *number || std::fabs(*number) > limit) failAt(key, "expected a whole number");
    return static_cast<std::int64_t>(*number);
}

bool ArchiveDecoder::booleanValue(const std::string& key) const {
    const auto& found = value(key);
    if (auto flag = found.get<bool>()) return *flag;
    failType(key, found, "a Boolean");
}

std::string ArchiveDecoder::stringValue(const std::string& key) const {
    const auto& found = value(key);
    if (auto text = found.get<std::string>()) return *text;
    failType(key, found, "a string");
}

Rect ArchiveDecoder::rectValue(const std::string& key) const {
    const auto& found = value(key);
    if (auto rect = found.get<Rect>()) return *rect;
    failType(key, found, "a rectangle");
}

ColorPtr ArchiveDecoder::colorValue(const std::string& key) const {
    const auto& found = value(key);
    auto color = found.get<ArchiveColor>();
    if (!color) failType(key, found, "a colour");
    // An empty system name means that the components count; otherwise they are ignored and the
    // name must match a system colour.
    if (color->systemName.empty()) return Color::sRGB(color->red, color->green, color->blue, color->alpha);
    for (const auto& system : Color::systemColors())
        if (system->colorName() == color->systemName) return system;
    failAt(key, "no system colour is named \"" + color->systemName + "\"");
}

FontPtr ArchiveDecoder::fontValue(const std::string& key) const {
    const auto& found = value(key);
    auto font = found.get<ArchiveFont>();
    if (!font) failType(key, found, "a font");
    // Written as a negation so that NaN is refused too; zero passes.
    if (!(font->size >= 0)) failAt(key, "a font size cannot be negative");
    auto system = Font::systemFont(font->size);
    // The system font is recognised by comparing names at the same size, and then comes from
    // Font::systemFont instead of being built by name.
    if (font->name == system->fontName()) return system;
    return std::make_shared<Font>(font->name, font->size);
}

ImagePtr ArchiveDecoder::imageValue(const std::string& key) const {
    const auto& found = value(key);
    auto image = found.get<ArchiveImage>();
    if (!image) failType(key, found, "an image");
    auto named = Image::named(image->name);
    if (!named) failAt(key, "no image is named \"" + image->name + "\"");
    return named;
}

std::vector<std::string> ArchiveDecoder::decodeStrings(const std::string& key) {
    if (!containsValueForKey(key)) return {};
    const auto& found = value(key);
    auto array = found.get<ArchiveValue::Array>();
    if (!array) failType(key, found, "an array of strings");
    std::vector<std::string> strings;
    for (std::size_t index = 0; index < array->size(); ++index) {
        auto text = (*array)[index].get<std::string>();
        // The index goes into the key, so a number in second place under "titles" is reported at
        // "titles[1]".
        if (!text) failType(key + "[" + std::to_string(index) + "]", (*array)[index], "a string");
        strings.push_back(*text);
    }
    return strings;
}

// Shapes are checked now, but unknown classes and bad references inside a prototype raise only
// when its maker is called.
std::vector<std::function<ObjectPtr()>> ArchiveDecoder::decodeObjectMakers(const std::string& key) {
    std::vector<std::function<ObjectPtr()>> makers;
    if (!containsValueForKey(key)) return makers;
    const auto& found = value(key);
    auto array = found.get<ArchiveValue::Array>();
    if (!array) failType(key, found, "an array of objects");
    for (std::size_t index = 0; index < array->size(); ++index) {
        const std::string elementKey = key + "[" + std::to_string(index) + "]";
        auto prototype = (*array)[index].get<ArchiveObjectPtr>();
        if (!prototype || !*prototype) failType(elementKey, (*array)[index], "an object written out");
        // A root of its own holding the one object under the same key, so
        // that errors name the same place.
        auto root = std::make_shared<ArchiveObject>();
        // The prototype is shared, not copied. Each call still makes new objects, because each
        // call has its own decoder with an empty made_.
        root->entries.emplace_back(elementKey, *prototype);
        // The outside objects are held weakly: the owner usually holds what
        // holds the maker.
        std::map<std::string, std::weak_ptr<Object>> outside(externals_.begin(), externals_.end());
        makers.push_back([root, elementKey, fileName = fileName_, outside = std::move(outside),
                          path = frames_.back().path]() -> ObjectPtr {
            Externals externals;
            // An outside object that has gone stays in the map as null, so a reference to it
            // decodes to null instead of raising that it names no object.
            for (const auto& [name, object] : outside) externals.emplace(name, object.lock());
            ArchiveDecoder decoder(root, fileName, std::move(externals));
            // Puts the original position under the new root, so errors read "view.cells[0]" and
            // not just "cells[0]".
            decoder.frames_.back().path = path;
            auto made = decoder.decodeObject(elementKey);
            // Runs after the whole prototype is made and linked, so awakeFromNib can rely on its
            // other objects being there.
            for (const auto& object : decoder.decodedObjects())
                if (auto responder = std::dynamic_pointer_cast<Responder>(object)) responder->awakeFromNib();
            return made;
        });
    }
    return makers;
}

ObjectPtr ArchiveDecoder::decodeObjectValue(const std::string& key) {
    const auto& found = value(key);
    if (!found.get<ArchiveObjectPtr>() && !found.get<ArchiveReference>()) failType(key, found, "an object");
    return objectFor(found, joined(frames_.back().path, key));
}

std::vector<ObjectPtr> ArchiveDecoder::decodeObjectValues(const std::string& key) {
    if (!containsValueForKey(key)) return {};
    const auto& found = value(key);
    auto array = found.get<ArchiveValue::Array>();
    if (!array) failType(key, found, "an array of objects");
    std::vector<ObjectPtr> objects;
    for (std::size_t index = 0; index < array->size(); ++index) {
        const auto& element = (*array)[index];
        const std::string elementKey = key + "[" + std::to_string(index) + "]";
        if (!element.get<ArchiveObjectPtr>() && !element.get<ArchiveReference>())
            failType(elementKey, element, "an object");
        objects.push_back(objectFor(element, joined(frames_.back().path, elementKey)));
    }
    return objects;
}

// Callers must have checked that the value is an object or a reference, because the reference is
// read below without a test.
ObjectPtr ArchiveDecoder::objectFor(const ArchiveValue& found, const std::string& path) {
    if (auto nested = found.get<ArchiveObjectPtr>()) {
        if (!*nested) ArchiveError::raise(ArchiveError::readCorrupt, fileName_, path, "there is no object");
        return make(**nested, path);
    }
    const auto& identifier = found.get<ArchiveReference>()->identifier;
    // Outside objects win over an identifier of the same name in the archive.
    if (auto outside = externals_.find(identifier); outside != externals_.end()) return outside->second;
    auto target = identified_.find(identifier);
    if (target == identified_.end())
        ArchiveError::raise(ArchiveError::readCorrupt, fileName_, path,
                            "the reference @" + identifier + " names no object");
    // A reference may come before the place where its object is written. The object is then made
    // here, under the reference's path, and the later place gets the same one from made_.
    return make(*target->second, path);
}

ObjectPtr ArchiveDecoder::make(const ArchiveObject& object, const std::string& path) {
    if (auto done = made_.find(&object); done != made_.end()) return done->second;
    // An object on the stack but not in made_ is still inside its factory, so there is no pointer
    // to hand out yet.
    for (const auto& frame : frames_)
        if (frame.object == &object)
            ArchiveError::raise(ArchiveError::readCorrupt, fileName_, path,
                                "the object" + (object.identifier.empty() ? "" : " #" + object.identifier) +
                                    " refers back to itself while it is being made (from " +
                                    (frame.path.empty() ? "the top" : frame.path) + ")");
    // Bounds the recursion. The root's frame counts as well: with 128 frames the push below still
    // happens, making 128 levels under the root, and the next level raises.
    if (frames_.size() > maximumDepth)
        ArchiveError::raise(ArchiveError::readCorrupt, fileName_, path,
                            "objects refer into each other deeper than " + std::to_string(maximumDepth) + " levels");
    // A copy of the factory, so it stays valid if the class is replaced or removed while it runs.
    auto factory = ArchiveClasses::find(object.className);
    if (!factory)
        ArchiveError::raise(ArchiveError::readCorrupt, fileName_, path,
                            "no class is named \"" + object.className + "\"");
    frames_.push_back({&object, path});
    PopOnExit pop{frames_};
    ObjectPtr made = factory(*this);
    if (!made) ArchiveError::raise(ArchiveError::readCorrupt, fileName_, path, object.className + " made no object");
    // Once it exists, others may refer to it: its subviews may name it as
    // their delegate.
    made_.emplace(&object, made);
    // The frame is still in place, so didDecode reads the same object's keys as the factory did.
    if (auto responder = std::dynamic_pointer_cast<Responder>(made)) responder->didDecode(*this);
    // Added last, so what an object makes for itself normally precedes it: a subview comes before
    // its view.
    decoded_.push_back(made);
    return made;
}

}  // namespace platform
