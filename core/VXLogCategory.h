#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/core/VXStringWrapper.h>

// What a log entry is about. Anyone may create further categories from a
// string; the named ones are created on first use and are the same object
// on every later use.
class ORVEXSDKKIT_EXPORT VXLogCategory : public VXStringWrapper {
public:
    using VXStringWrapper::VXStringWrapper;
    using Ptr = std::shared_ptr<VXLogCategory>;

    static const Ptr& application();        // "Application"
    static const Ptr& process();            // "Process"
    static const Ptr& connect();            // "Connect"
    static const Ptr& disconnect();         // "Disconnect"
    static const Ptr& dashboard();          // "Dashboard"
    static const Ptr& overview();           // "Overview"
    static const Ptr& file();               // "File"
    static const Ptr& edit();               // "Edit"
    static const Ptr& import_();            // "Import"
    static const Ptr& export_();            // "Export"
    static const Ptr& grouppolicy();        // "Group Policy"
    static const Ptr& connectionManager();  // "Connections Manager"
    static const Ptr& pluginManager();      // "Plugin Manager"
    static const Ptr& plugin();             // "Plugin"
    static const Ptr& tasksManager();       // "Tasks Manager"
    static const Ptr& task();               // "Task"
    static const Ptr& store();              // "Store"
    static const Ptr& language();           // "Language"
    static const Ptr& resource();           // "Resource"
    static const Ptr& scripting();          // "Scripting"
    static const Ptr& eventHub();           // "Event Hub"
    static const Ptr& memory();             // "Memory"
    static const Ptr& debug();              // "##### DEBUG #####"
    static const Ptr& orvexServer();        // "Orvex Server"
    static const Ptr& secureGateway();      // "Secure Gateway"
};

using VXLogCategoryPtr = VXLogCategory::Ptr;
