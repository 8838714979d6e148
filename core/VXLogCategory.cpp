/*
 * Defines the fixed log categories, one accessor for each. An accessor creates its category on the
 * first call and returns a reference to the same stored pointer from then on, so a category costs
 * nothing until it is asked for. The accessors share no state and can be called in any order. A
 * new category needs its own accessor with its own static and its own text.
 */
#include <OrvexSDKKit/core/VXLogCategory.h>

const VXLogCategory::Ptr& VXLogCategory::application() {
    // C++ initialises a function's static once, even when several threads make the first call
    // together; the later ones wait for it to finish. The same holds for each accessor below.
    static auto& category = newConstant<VXLogCategory>("Application");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::process() {
    static auto& category = newConstant<VXLogCategory>("Process");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::connect() {
    static auto& category = newConstant<VXLogCategory>("Connect");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::disconnect() {
    static auto& category = newConstant<VXLogCategory>("Disconnect");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::dashboard() {
    static auto& category = newConstant<VXLogCategory>("Dashboard");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::overview() {
    static auto& category = newConstant<VXLogCategory>("Overview");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::file() {
    static auto& category = newConstant<VXLogCategory>("File");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::edit() {
    static auto& category = newConstant<VXLogCategory>("Edit");
    return category;
}

// The trailing underscore keeps the name apart from import, which has a special meaning in C++20
// modules; the text has no underscore.
const VXLogCategory::Ptr& VXLogCategory::import_() {
    static auto& category = newConstant<VXLogCategory>("Import");
    return category;
}

// Here the underscore is required, because export is a reserved word in C++.
const VXLogCategory::Ptr& VXLogCategory::export_() {
    static auto& category = newConstant<VXLogCategory>("Export");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::grouppolicy() {
    static auto& category = newConstant<VXLogCategory>("Group Policy");
    return category;
}

// The text has the plural "Connections" while the accessor has the singular, so a search for one
// does not find the other.
const VXLogCategory::Ptr& VXLogCategory::connectionManager() {
    static auto& category = newConstant<VXLogCategory>("Connections Manager");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::pluginManager() {
    static auto& category = newConstant<VXLogCategory>("Plugin Manager");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::plugin() {
    static auto& category = newConstant<VXLogCategory>("Plugin");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::tasksManager() {
    static auto& category = newConstant<VXLogCategory>("Tasks Manager");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::task() {
    static auto& category = newConstant<VXLogCategory>("Task");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::store() {
    static auto& category = newConstant<VXLogCategory>("Store");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::language() {
    static auto& category = newConstant<VXLogCategory>("Language");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::resource() {
    static auto& category = newConstant<VXLogCategory>("Resource");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::scripting() {
    static auto& category = newConstant<VXLogCategory>("Scripting");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::eventHub() {
    static auto& category = newConstant<VXLogCategory>("Event Hub");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::memory() {
    static auto& category = newConstant<VXLogCategory>("Memory");
    return category;
}

// The number signs are part of the category's text, so anything that compares or filters by that
// text has to include them.
const VXLogCategory::Ptr& VXLogCategory::debug() {
    static auto& category = newConstant<VXLogCategory>("##### DEBUG #####");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::orvexServer() {
    static auto& category = newConstant<VXLogCategory>("Orvex Server");
    return category;
}

const VXLogCategory::Ptr& VXLogCategory::secureGateway() {
    static auto& category = newConstant<VXLogCategory>("Secure Gateway");
    return category;
}
