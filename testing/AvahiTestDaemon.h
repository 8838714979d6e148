#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace testkit {

// A DNS service discovery daemon of the test's own: a private D-Bus system
// bus (DBUS_SYSTEM_BUS_ADDRESS points at it while the daemon lives), and
// avahi-daemon in a network namespace of its own that holds one veth pair
// with test addresses, the daemon limited to one end. Services are
// published with avahi-publish. Clients need only the bus socket, so the
// test process itself stays in its own namespace.
//
// Every process it starts is stopped by its pid when the daemon object goes
// (and dies with the test process if that dies first); the namespace goes
// with the daemon process that holds it. It needs root: without root, or
// without the tools, ok() is false and failure() says why, so that the test
// fails instead of passing by skipping.
class AvahiTestDaemon {
public:
    // The daemon's host name; resolved services carry it in the local domain.
    static constexpr const char* hostName = "orvex-test";

    AvahiTestDaemon();
    ~AvahiTestDaemon();
    AvahiTestDaemon(const AvahiTestDaemon&) = delete;
    AvahiTestDaemon& operator=(const AvahiTestDaemon&) = delete;

    bool ok() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // Publishes one service ("_ssh._tcp") and waits until the daemon has
    // established it; answers a handle for unpublish, or -1 (see failure()).
    pid_t publish(const std::string& name, const std::string& type, int port);
    // Withdraws the service, as when its publisher quits.
    void unpublish(pid_t handle);
    // The daemon goes away, as when it is stopped or crashes; the bus stays.
    void stopDaemon();

private:
    struct Child {
        pid_t pid = -1;
        int output = -1;
        std::string seen;
    };

    bool startBus();
    bool startDaemon();
    // Reads the child's output until the text appears, the child ends or the
    // bound passes; records a failure otherwise.
    bool waitFor(Child& child, const std::string& text, const std::string& what);
    void stop(Child& child);
    void fail(std::string why);

    std::string directory_;
    std::string busAddress_;
    bool hadBusAddress_ = false;
    std::string previousBusAddress_;
    Child bus_;
    Child daemon_;
    std::vector<Child> publishers_;
    std::string failure_;
};

}  // namespace testkit
