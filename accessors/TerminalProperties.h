/*
 * Builds a key scope and an accessor class, each from the same four tables. The split into tables
 * is not visible to users of the types, who see one flat set of members.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Terminal and SSH connections: one class over four tables.

#include <OrvexSDKKit/accessors/ConnectionProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Connection::Terminal : Connection {
    Terminal() = delete;
// The rows of all four tables land in one scope, so a name has to be unique across them. A new
// table has to be included here, in the accessor class and in the source file.
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/TerminalEmulation.inc>
#include <OrvexSDKKit/accessors/tables/TerminalDisplay.inc>
#include <OrvexSDKKit/accessors/tables/TerminalInput.inc>
#include <OrvexSDKKit/accessors/tables/TerminalSSH.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Connection::Terminal : public Connection {
public:
    using Connection::Connection;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/TerminalEmulation.inc>
#include <OrvexSDKKit/accessors/tables/TerminalDisplay.inc>
#include <OrvexSDKKit/accessors/tables/TerminalInput.inc>
#include <OrvexSDKKit/accessors/tables/TerminalSSH.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
