/*
 * Expands the tables of Management and of six kinds nested in it, each under its own class name.
 * The Management rows are not repeated for the kinds, which do not inherit them.
 */
#include <OrvexSDKKit/accessors/ManagementProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Management.inc>
#undef VX_PROPERTY

// The full path is needed, since the kind is a member of Management, itself a member of
// Connection.
#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::WindowsEvents, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/WindowsEvents.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::HyperV, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/HyperV.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::Proxmox, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Proxmox.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::VMware, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/VMware.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::WindowsProcesses, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/WindowsProcesses.inc>
#undef VX_PROPERTY

// TerminalServices has no table and so no block here; PowerShell's table is expanded in a source
// file of its own.
#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::Management::WindowsServices, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/WindowsServices.inc>
#undef VX_PROPERTY
