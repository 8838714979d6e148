#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class Bundle;

// Interface files: keyed archives in their text form (docs/interface-files.md)
// whose root holds the top view under "view" and the owner's outlets under
// "outlets". Loading makes every object through its class's archive
// initialiser, connects each outlet by sending the owner "set<Outlet>:" with
// the object (as key-value coding does), makes the top view a view
// controller owner's view, then tells every object made and the owner
// awakeFromNib(). A file that is not sound raises
// platform::ErrorException naming the file and the key.
class ORVEXSDKKIT_EXPORT InterfaceFile {
public:
    static constexpr const char* fileExtension = "interface";

    // "<name>.interface" of the bundle; nothing when the bundle has no such
    // file.
    static ViewPtr loadView(const Bundle& bundle, const std::string& name, const ObjectPtr& owner);
    // From the text of a file of that name.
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
};

}  // namespace platform
