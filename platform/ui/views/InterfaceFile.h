#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class Bundle;
struct ArchiveObject;

// Interface files: keyed archives in their text form (docs/interface-files.md)
// whose root holds the top object under a key ("view", "window", "item")
// and the owner's outlets under "outlets". A file is read once and makes
// its objects anew each time it is instantiated: every object through its
// class's archive initialiser, then each outlet connected by sending the
// owner "set<Outlet>:" with the object (as key-value coding does), the top
// object handed to the owner, then every object made and the owner told
// awakeFromNib(). A file that is not sound raises platform::ErrorException
// naming the file and the key.
class ORVEXSDKKIT_EXPORT InterfaceFile {
public:
    static constexpr const char* fileExtension = "interface";

    // The text of a file of that name; raises the archive error when it is
    // not an archive.
    InterfaceFile(std::string_view text, std::string fileName);
    // "<name>.interface" of the bundle; nothing when the bundle has no such
    // file.
    static std::shared_ptr<const InterfaceFile> read(const Bundle& bundle, const std::string& name);

    const std::string& fileName() const { return fileName_; }

    // Makes the objects of the file: the root's object under `key`, of
    // class T, with the owner's outlets connected; `place` gets it before
    // anyone wakes (a controller takes it as its view or window).
    template <class T>
    std::shared_ptr<T> instantiate(const std::string& key, const ObjectPtr& owner,
                                   const std::function<void(const std::shared_ptr<T>&)>& place = {}) const {
        auto top = instantiateObject(
            key, owner, [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
            [&place](const ObjectPtr& object) {
                if (place) place(std::static_pointer_cast<T>(object));
            });
        return std::static_pointer_cast<T>(top);
    }

    // The top view of "<name>.interface" of the bundle (nothing when the
    // bundle has no such file), or of the text of a file of that name; a
    // view controller owner takes it as its view before anyone wakes.
    static ViewPtr loadView(const Bundle& bundle, const std::string& name, const ObjectPtr& owner);
    static ViewPtr loadView(std::string_view text, const std::string& fileName, const ObjectPtr& owner);

    // The selector that connects the outlet: "searchField" is set through
    // "setSearchField:".
    static Selector outletSetter(const std::string& outlet);
    // Lets files connect the owner's outlet: the owner answers the outlet's
    // setter selector by handing `set` the object, as class T (none when
    // it is of another class).
    template <class T, class Set>
    static void registerOutlet(Object& owner, const std::string& outlet, Set set) {
        owner.registerSelector(outletSetter(outlet), [set](const Arguments& arguments) -> std::any {
            set(objectArgument<T>(arguments));
            return {};
        });
    }
    // The same for an outlet the owner keeps as a weak reference of its own.
    template <class T>
    static void registerOutlet(Object& owner, const std::string& outlet, std::weak_ptr<T>& slot) {
        registerOutlet<T>(owner, outlet, [&slot](const std::shared_ptr<T>& object) { slot = object; });
    }

private:
    ObjectPtr instantiateObject(const std::string& key, const ObjectPtr& owner,
                                const std::function<bool(const Object&)>& isOfClass,
                                const std::function<void(const ObjectPtr&)>& place) const;
    ViewPtr instantiateView(const ObjectPtr& owner) const;

    std::string fileName_;
    std::shared_ptr<const ArchiveObject> root_;
};

}  // namespace platform
