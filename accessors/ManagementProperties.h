/*
 * Declares Management and the kinds nested in it, first as key scopes and then as accessor
 * classes. Each kind with a table reads it in both namespaces, so a key and its accessor come from
 * the same row. Nesting here gives a kind its qualified name and nothing else; what it inherits
 * comes from Connection. To share a row among all the kinds, it has to go into Connection's table
 * or into each kind's own.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Management connections. The kinds are named inside Management but derive
// from Connection: they have neither Management's keys nor its accessors.

#include <OrvexSDKKit/accessors/ConnectionProperties.h>

namespace VXDataKeys::OrvexDocument {

// Completes the type that Connection only declares, which is why the Connection header has to come
// first.
struct ORVEXSDKKIT_EXPORT Connection::Management : Connection {
    // The keys are reached through the type, so there is no need for an object of it.
    Management() = delete;
    // A nested type has to be declared in its enclosing class before it can be defined outside it.
    struct WindowsEvents;
    struct HyperV;
    struct Proxmox;
    struct VMware;
    struct WindowsProcesses;
    struct WindowsServices;
    struct TerminalServices;
    // Only declared in this header. Code that uses its keys has to include PowerShellProperties.h,
    // which completes it.
    struct PowerShell;

#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/Management.inc>
#undef VX_PROPERTY
};

// Keys looked up through this type come from its own table, then from Connection and Connection's
// bases.
struct ORVEXSDKKIT_EXPORT Connection::Management::WindowsEvents : Connection {
    WindowsEvents() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/WindowsEvents.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Connection::Management::HyperV : Connection {
    HyperV() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/HyperV.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Connection::Management::Proxmox : Connection {
    Proxmox() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/Proxmox.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Connection::Management::VMware : Connection {
    VMware() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/VMware.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Connection::Management::WindowsProcesses : Connection {
    WindowsProcesses() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/WindowsProcesses.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Connection::Management::WindowsServices : Connection {
    WindowsServices() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/WindowsServices.inc>
#undef VX_PROPERTY
};

// Declares nothing of its own.
struct ORVEXSDKKIT_EXPORT Connection::Management::TerminalServices : Connection {
    // The type exists so that this kind can be named like the others; the keys found through it
    // are Connection's.
    TerminalServices() = delete;
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

// The accessor side repeats the nesting of the key side, so the same qualified name works in both
// namespaces.
class ORVEXSDKKIT_EXPORT Connection::Management : public Connection {
public:
    using Connection::Connection;
    class WindowsEvents;
    class HyperV;
    class Proxmox;
    class VMware;
    class WindowsProcesses;
    class WindowsServices;
    class TerminalServices;
    // Incomplete until PowerShellProperties.h is included, so it cannot be created or cast to
    // before that.
    class PowerShell;

// Released after the include, because the next class binds the same macro name for its own table.
#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/Management.inc>
#undef VX_PROPERTY
};

// A pointer to this class converts to Connection but not to Management, whatever the nesting
// suggests.
class ORVEXSDKKIT_EXPORT Connection::Management::WindowsEvents : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/WindowsEvents.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Connection::Management::HyperV : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/HyperV.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Connection::Management::Proxmox : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/Proxmox.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Connection::Management::VMware : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/VMware.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Connection::Management::WindowsProcesses : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/WindowsProcesses.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Connection::Management::WindowsServices : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/WindowsServices.inc>
#undef VX_PROPERTY
};

// Declares nothing of its own.
class ORVEXSDKKIT_EXPORT Connection::Management::TerminalServices : public Connection {
public:
    using Connection::Connection;
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
