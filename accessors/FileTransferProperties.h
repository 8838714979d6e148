/*
 * One table feeds two types of the same name in separate namespaces, the first holding keys and
 * the second accessors. A row added to the table therefore reaches both, and the source file too.
 */
#pragma once

// File transfer connections.

#include "accessors/ConnectionProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Connection::FileTransfer : Connection {
    FileTransfer() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "accessors/tables/FileTransfer.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Connection::FileTransfer : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "accessors/tables/FileTransfer.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
