#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// What every connection kind has. The kinds' classes are declared here and
// defined in their own headers.

#include <OrvexSDKKit/datamodel/ObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Connection : Object {
    Connection() = delete;
    struct App;
    struct VNC;
    struct Performance;
    struct RemoteDesktop;
    struct Web;
    struct Terminal;
    struct FileTransfer;
    struct TeamViewer;
    struct Management;

#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/accessors/tables/Connection.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Connection : public Object {
public:
    using Object::Object;
    class App;
    class VNC;
    class Performance;
    class RemoteDesktop;
    class Web;
    class Terminal;
    class FileTransfer;
    class TeamViewer;
    class Management;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/accessors/tables/Connection.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
