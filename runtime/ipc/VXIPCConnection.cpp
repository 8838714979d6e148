/*
 * Creates the core to which the inline members forward their calls.
 */
#include <OrvexSDKKit/runtime/ipc/VXIPCConnection.h>

VXIPCConnection::VXIPCConnection() : core_(std::make_shared<VXIPCConnectionCore>()) {}
