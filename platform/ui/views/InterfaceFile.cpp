/*
 * Turns an archive text into live objects wired to an owner. The constructor parses the text once
 * into root_, which is then only read, and each instantiation runs a new decoder over it.
 * instantiateObject() does the real work in a fixed order: decode the top object, check its class,
 * connect the outlets, hand the object over, wake everyone. The loadView() functions are shortcuts
 * to it for a top object under "view".
 */
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

namespace platform {

namespace {

// Reads at most one byte more than a file may have, so that an oversized
// file is refused without being read whole; in pieces, as files are small
// and a view is loaded each time its controller is made.
std::string readFile(const std::string& path, const std::string& fileName) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        ArchiveError::raise(ArchiveError::readCorrupt, fileName, "",
                            std::string("cannot be read: ") + std::strerror(errno));
    std::string text;
    char piece[16 * 1024];
    // The loop ends at the end of the file or once the text is over the limit; the last piece may
    // be short, so gcount() gives the length to append.
    while (text.size() <= ArchiveText::maximumSize && file) {
        file.read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) ArchiveError::raise(ArchiveError::readCorrupt, fileName, "", "cannot be read");
    // The last piece can overshoot by thousands of bytes; one byte over the limit is enough to
    // show the text is too large.
    if (text.size() > ArchiveText::maximumSize + 1) text.resize(ArchiveText::maximumSize + 1);
    return text;
}

}  // namespace

// root_ is parsed with the member fileName_, as the parameter has been moved from. This needs
// fileName_ to stay declared before root_.
InterfaceFile::InterfaceFile(std::string_view text, std::string fileName)
    : fileName_(std::move(fileName)), root_(ArchiveText::read(text, fileName_)) {}

std::shared_ptr<const InterfaceFile> InterfaceFile::read(const Bundle& bundle, const std::string& name) {
    auto path = bundle.pathForResource(name, fileExtension);
    // A missing file gives null, while one that is found but cannot be read raises an error.
    if (!path) return nullptr;
    std::string fileName = name + "." + fileExtension;
    const std::string text = readFile(*path, fileName);
    return std::make_shared<const InterfaceFile>(text, std::move(fileName));
}

Selector InterfaceFile::outletSetter(const std::string& outlet) {
    std::string setter = "set" + outlet + ":";
    // Only an ASCII small letter is changed. An empty name leaves the colon at this position,
    // which stays as it is.
    if (setter[3] >= 'a' && setter[3] <= 'z') setter[3] = static_cast<char>(setter[3] - 'a' + 'A');
    return setter;
}

ObjectPtr InterfaceFile::instantiateObject(const std::string& key, const ObjectPtr& owner,
                                           const std::function<bool(const Object&)>& isOfClass,
                                           const std::function<void(const ObjectPtr&)>& place) const {
    ArchiveDecoder decoder(root_, fileName_, {{"owner", owner}});
    auto top = decoder.decodeObject(key);
    if (!top) decoder.failAt(key, "expected an object, found none");
    // This check makes the static casts in instantiate() valid, so it comes before `place` sees
    // the object.
    if (!isOfClass(*top))
        decoder.failAt(key, "an object of class " + top->className() + " is not of the class the key needs");
    if (decoder.containsValueForKey("outlets")) {
        decoder.decodeNested("outlets", [&owner](ArchiveDecoder& outlets) {
            for (const auto& name : outlets.allKeys()) {
                auto object = outlets.decodeObject(name);
                const std::string setter = outletSetter(name);
                // A file with outlets needs an owner: with a null owner the first outlet fails.
                if (!owner || !owner->respondsTo(setter))
                    outlets.failAt(name,
                                   "the owner has no outlet of this name (it does not answer \"" + setter + "\")");
                owner->perform(setter, {object});
            }
        });
    }
    place(top);
    // Waking comes last so that awakeFromNib() finds outlets and top object in place. Objects that
    // are not responders are passed over, and the owner is told after the decoded objects.
    for (const auto& object : decoder.decodedObjects())
        if (auto responder = std::dynamic_pointer_cast<Responder>(object)) responder->awakeFromNib();
    if (auto responder = std::dynamic_pointer_cast<Responder>(owner)) responder->awakeFromNib();
    return top;
}

ViewPtr InterfaceFile::instantiateView(const ObjectPtr& owner) const {
    // A view controller's view is its outlet "view", set before anyone wakes.
    return instantiate<View>("view", owner, [&owner](const ViewPtr& view) {
        if (auto controller = std::dynamic_pointer_cast<ViewController>(owner)) controller->setView(view);
    });
}

ViewPtr InterfaceFile::loadView(const Bundle& bundle, const std::string& name, const ObjectPtr& owner) {
    auto file = read(bundle, name);
    return file ? file->instantiateView(owner) : nullptr;
}

ViewPtr InterfaceFile::loadView(std::string_view text, const std::string& fileName, const ObjectPtr& owner) {
    return InterfaceFile(text, fileName).instantiateView(owner);
}

}  // namespace platform
