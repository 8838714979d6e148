/*
 * Names and compares the values of a keyed archive and looks them up by key. Comparison recurses
 * between values and objects, so whole trees compare by content.
 */
#include <OrvexSDKKit/platform/ui/archives/Archive.h>

namespace platform {

namespace {

// Joins several lambdas into one visitor, with one overload for each kind of value.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string ArchiveValue::typeName() const {
    return std::visit(
        Overloaded{[](double) { return "a number"; }, [](bool) { return "a Boolean"; },
                   [](const std::string&) { return "a string"; }, [](const Rect&) { return "a rectangle"; },
                   [](const ArchiveColor&) { return "a colour"; }, [](const ArchiveFont&) { return "a font"; },
                   [](const ArchiveImage&) { return "an image"; },
                   [](const ArchiveReference&) { return "a reference"; },
                   [](const ArchiveObjectPtr&) { return "an object"; }, [](const Array&) { return "an array"; }},
        storage_);
}

bool operator==(const ArchiveValue& a, const ArchiveValue& b) {
    if (a.storage_.index() != b.storage_.index()) return false;
    if (auto objectA = a.get<ArchiveObjectPtr>()) {
        const auto& objectB = *b.get<ArchiveObjectPtr>();
        // Two null objects are equal; a null and a real one are not.
        if (!*objectA || !objectB) return *objectA == objectB;
        return **objectA == *objectB;
    }
    // Arrays come back to this operator for each element, so objects inside them also compare by
    // content.
    return a.storage_ == b.storage_;
}

const ArchiveValue* ArchiveObject::find(const std::string& key) const {
    // A linear search; with duplicate keys the first entry wins.
    for (const auto& [name, value] : entries)
        if (name == key) return &value;
    return nullptr;
}

bool operator==(const ArchiveObject& a, const ArchiveObject& b) {
    // Order counts: the same entries written in another order are unequal.
    return a.className == b.className && a.identifier == b.identifier && a.entries == b.entries;
}

}  // namespace platform
