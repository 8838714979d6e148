/*
 * Turns the rows of the file transfer table into definitions for Connection::FileTransfer.
 */
#include <OrvexSDKKit/accessors/FileTransferProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Connection::FileTransfer, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/FileTransfer.inc>
#undef VX_PROPERTY
