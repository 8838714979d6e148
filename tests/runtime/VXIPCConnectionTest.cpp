/*
 * Checks named connections between processes: registering a name, serving an object on a separate
 * thread, and shutting everything down. A server sets its root object, registers the name and
 * starts its thread; a client then looks up a proxy by name and sends it selectors. Child
 * processes play the other parties where a second process or another user is needed, and report
 * back through exit codes. The later tests work on the core object directly, to see that its
 * destruction releases the root object, the ports and the name.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include <OrvexSDKKit/runtime/ipc/VXIPCConnection.h>
#include <OrvexSDKKit/testing/FreshProcess.h>

namespace {

using platform::DistantObject;

// A name no other test process uses at the same time.
std::string uniqueName(const std::string& what) {
    // The process id separates parallel test processes and the counter separates calls within one.
    // In process 4711, the first call with "serve" gives "tests.serve.4711.1".
    static std::atomic<int> counter{0};
    return "tests." + what + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// The user a test acts as when it needs another user than its own.
constexpr uid_t nobody = 65534;

// The group has to change first: once the user is switched, the process no longer has the right to
// change its group.
bool becomeNobody() { return ::setgid(nobody) == 0 && ::setuid(nobody) == 0; }

// Exits with 1 when it could take the name.
const testkit::FreshProcessBody registersName("registers-name", [](const std::vector<std::string>& arguments) {
    return VXIPCConnection().registerName(arguments.at(0)) ? 1 : 0;
});

// As another user, speaks the socket of the name directly, so that only the
// server's check can stop it; exits with 0 when the server closed the
// connection without an answer.
const testkit::FreshProcessBody asksAsAnotherUser(
    "asks-as-another-user", [](const std::vector<std::string>& arguments) {
        if (!becomeNobody()) return 2;
        int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        // Zeroing the address leaves a null first byte in sun_path, which on Linux marks an
        // abstract name that has no file behind it.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        auto path = platform::Connection::socketName(arguments.at(0));
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        // In an abstract name each counted byte is significant, so the length covers just the
        // leading null byte and the name. Passing the size of the whole structure would address a
        // different name.
        auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) return 3;
        const char request[] = {1, 0, 0, 0, 4, 0, 0, 0, 'p', 'i', 'n', 'g'};
        ::send(fd, request, sizeof request, MSG_NOSIGNAL);
        char reply[64];
        // An end of stream or an error counts as being turned away; a reply of even one byte gives
        // exit code 1.
        return ::recv(fd, reply, sizeof reply, 0) <= 0 ? 0 : 1;
    });

// As another user, serves the name until its standard input ends; first
// writes 1 when it took the name, 0 when not.
const testkit::FreshProcessBody servesAsAnotherUser("serves-as-another-user",
                                                    [](const std::vector<std::string>& arguments) {
                                                        if (!becomeNobody()) return 2;
                                                        auto connection = std::make_shared<platform::Connection>();
                                                        char registered = connection->registerName(arguments.at(0)) ? 1
                                                                                                                    : 0;
                                                        connection->runInNewThread();
                                                        // Written only after the thread was started, so a
                                                        // parent that has read this byte can look the name
                                                        // up at once.
                                                        if (::write(STDOUT_FILENO, &registered, 1) != 1) return 3;
                                                        char byte;
                                                        // Blocks here to keep the connection, and with it
                                                        // the name, alive until the parent closes the pipe.
                                                        while (::read(STDIN_FILENO, &byte, 1) > 0) {
                                                        }
                                                        return 0;
                                                    });

// Answers "echo:" with its argument and remembers the threads it ran on.
class Greeter : public platform::Object {
public:
    Greeter() {
        // The argument must arrive as a std::string, since any_cast throws for any other stored
        // type.
        registerSelector("echo:", [this](const platform::Arguments& arguments) -> std::any {
            record();
            return "echo " + std::any_cast<std::string>(arguments.at(0));
        });
        registerSelector("ping", [this](const platform::Arguments&) -> std::any {
            record();
            return {};
        });
        // Throws without recording a thread, so it does not add to the list that threads()
        // returns.
        registerSelector("fail", [](const platform::Arguments&) -> std::any {
            throw platform::Exception("NSInvalidArgumentException", "not today");
        });
    }

    std::vector<std::thread::id> threads() {
        // Returns a copy made under the lock, because the connection's thread may be adding
        // entries while the test reads.
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    void record() {
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }
    std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

// A connection that serves a Greeter under the name; null when the name is
// taken.
std::unique_ptr<VXIPCConnection> servingGreeter(const std::string& name) {
    auto connection = std::make_unique<VXIPCConnection>();
    // The object is in place before the thread starts, so the first request already finds it. The
    // caller must keep the returned connection, as the name is given up when it is destroyed.
    connection->setRootObject(std::make_shared<Greeter>());
    if (!connection->registerName(name)) return nullptr;
    connection->runInNewThread();
    return connection;
}

TEST(VXIPCConnection, StartsWithNothingVendedAndThePlatformTimeouts) {
    VXIPCConnection connection;
    EXPECT_FALSE(connection.rootObject());
    EXPECT_TRUE(connection.isValid());
    // Timeouts are compared with those of a plain platform connection, so the test does not fix
    // particular numbers.
    platform::Connection plain;
    EXPECT_EQ(connection.requestTimeout(), plain.requestTimeout());
    EXPECT_EQ(connection.replyTimeout(), plain.replyTimeout());
    connection.setReplyTimeout(2.5);
    EXPECT_EQ(connection.replyTimeout(), 2.5);
}

TEST(VXIPCConnectionConcurrency, VendedObjectAnswersOnTheConnectionsOwnThread) {
    auto name = uniqueName("serve");
    VXIPCConnection connection;
    auto greeter = std::make_shared<Greeter>();
    connection.setRootObject(greeter);
    EXPECT_EQ(connection.rootObject(), greeter);
    ASSERT_TRUE(connection.registerName(name));
    connection.runInNewThread();

    auto proxy = DistantObject::rootProxyForConnectionWithRegisteredName(name);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->send("echo:", {"hello"}), "echo hello");
    // The handler returns an empty value, which reaches the sender as nullopt.
    EXPECT_EQ(proxy->send("ping"), std::nullopt);
    auto threads = greeter->threads();
    ASSERT_EQ(threads.size(), 2u);
    // Neither request ran on the test's own thread, and both ran on the same one.
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], threads[1]);
}

TEST(VXIPCConnectionConcurrency, ExceptionsOfTheVendedObjectReachTheSender) {
    auto name = uniqueName("fail");
    auto connection = servingGreeter(name);
    ASSERT_TRUE(connection);
    auto proxy = DistantObject::rootProxyForConnectionWithRegisteredName(name);
    ASSERT_TRUE(proxy);
    // The first exception is thrown by the Greeter itself. The second selector was never
    // registered, so the refusal comes from the platform under a slightly different name.
    const std::pair<const char*, const char*> cases[] = {
        {"fail", "NSInvalidArgumentException"},
        {"noSuchMessage", "InvalidArgumentException"},
    };
    for (const auto& [selector, exceptionName] : cases) {
        try {
            proxy->send(selector);
            ADD_FAILURE() << selector << " did not raise";
        } catch (const platform::Exception& exception) {
            EXPECT_EQ(exception.name(), exceptionName);
        }
    }
    // The connection keeps serving afterwards.
    EXPECT_EQ(proxy->send("echo:", {"still here"}), "echo still here");
}

TEST(VXIPCConnection, NameIsExclusiveAcrossProcessesUntilTheConnectionEnds) {
    auto name = uniqueName("exclusive");
    auto first = std::make_unique<VXIPCConnection>();
    // The connection is never run, so registering alone is enough to hold the name.
    ASSERT_TRUE(first->registerName(name));

    VXIPCConnection second;
    EXPECT_FALSE(second.registerName(name));
    // Exit code 0 means that the other process could not take the name either.
    EXPECT_EQ(testkit::FreshProcess::run("registers-name", {name}), 0);

    first.reset();
    // Looked up before the second connection registers, to show that the name is free in between.
    // The second one can then take it despite its earlier refusal.
    EXPECT_FALSE(DistantObject::rootProxyForConnectionWithRegisteredName(name));
    EXPECT_TRUE(second.registerName(name));
}

TEST(VXIPCConnection, UnusableNamesAreRefused) {
    VXIPCConnection connection;
    EXPECT_FALSE(connection.registerName(""));
    // 200 characters don't fit into the 108 bytes that a Linux socket address has for its path.
    EXPECT_FALSE(connection.registerName(std::string(200, 'n')));
}

// Only as the superuser can a test act as another user.
class OtherUser : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to switch users";
    }
};

TEST_F(OtherUser, IsNotServed) {
    auto name = uniqueName("peer");
    auto connection = servingGreeter(name);
    ASSERT_TRUE(connection);

    int result = testkit::FreshProcess::run("asks-as-another-user", {name});
    // Codes 2 and 3 would mean that the child failed to switch users or to connect, so 0 shows
    // that it got through to the server and was turned away there. The server must go on serving
    // its own user afterwards.
    EXPECT_EQ(result, 0);
    auto proxy = DistantObject::rootProxyForConnectionWithRegisteredName(name);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->send("echo:", {"own user"}), "echo own user");
}

TEST_F(OtherUser, ServerOfAnotherUserIsNotTrusted) {
    auto name = uniqueName("squatter");
    testkit::FreshProcess squatter("serves-as-another-user", {name});
    // Waiting for this byte ensures that the other user holds the name before the lookup;
    // otherwise the lookup could fail merely because nobody serves it yet.
    auto registered = squatter.read();
    ASSERT_TRUE(registered) << "the other user's process ended before it registered the name";
    EXPECT_EQ(*registered, 1);
    EXPECT_FALSE(DistantObject::rootProxyForConnectionWithRegisteredName(name));
    // The child runs until its standard input ends, so it has to be released before the test waits
    // for it.
    squatter.letGo();
    EXPECT_EQ(squatter.wait(), 0);
}

// Counts how often it is invalidated.
class CountingPort : public platform::Port {
public:
    void invalidate() override {
        ++invalidations;
        // Passing the call on makes the port really invalid, which the repeated invalidation in a
        // later test relies on.
        Port::invalidate();
    }
    int invalidations = 0;
};

TEST(VXIPCConnectionConcurrency, DestroyedCoreLetsTheRootObjectGoAndInvalidatesEverything) {
    auto core = std::make_shared<VXIPCConnectionCore>();
    // The test keeps its own reference, so it can still inspect the connection after the core is
    // gone.
    auto connection = core->connection();
    ASSERT_TRUE(connection);
    auto root = std::make_shared<Greeter>();
    core->setRootObject(root);
    auto name = uniqueName("core");
    ASSERT_TRUE(core->registerName(name));
    core->runInNewThread();
    core.reset();

    EXPECT_FALSE(connection->rootObject());
    EXPECT_FALSE(connection->isValid());
    EXPECT_FALSE(connection->receivePort()->isValid());
    EXPECT_FALSE(DistantObject::rootProxyForConnectionWithRegisteredName(name));
    // Only the test's own reference is left, so neither the connection nor its thread still holds
    // the object.
    EXPECT_EQ(root.use_count(), 1);
}

TEST(VXIPCConnectionCore, InvalidatesASharedPortOnceAndSeparatePortsEach) {
    auto shared = std::make_shared<CountingPort>();
    // One port serves both directions here, and it must be invalidated once rather than once for
    // each role.
    auto same = std::make_shared<platform::Connection>(shared, shared);
    VXIPCConnectionCore::invalidateConnection(same);
    EXPECT_EQ(shared->invalidations, 1);
    EXPECT_FALSE(same->isValid());

    auto receive = std::make_shared<CountingPort>();
    auto send = std::make_shared<CountingPort>();
    auto separate = std::make_shared<platform::Connection>(receive, send);
    VXIPCConnectionCore::invalidateConnection(separate);
    EXPECT_EQ(receive->invalidations, 1);
    EXPECT_EQ(send->invalidations, 1);

    // Already invalid ports are left alone.
    VXIPCConnectionCore::invalidateConnection(separate);
    EXPECT_EQ(receive->invalidations, 1);
    // Null is accepted and does nothing.
    VXIPCConnectionCore::invalidateConnection(nullptr);
}

TEST(VXIPCConnectionCore, WithoutAConnectionNothingIsServed) {
    VXIPCConnectionCore core;
    core.setConnection(nullptr);
    // With no connection there is nowhere to keep the object, so it reads back as empty.
    // Registering reports failure, and starting the thread simply returns.
    core.setRootObject(std::make_shared<Greeter>());
    EXPECT_FALSE(core.rootObject());
    EXPECT_FALSE(core.isValid());
    EXPECT_FALSE(core.registerName(uniqueName("none")));
    core.runInNewThread();
}

TEST(VXIPCConnectionConcurrency, VendedObjectMayEndItsConnectionFromARequest) {
    auto core = std::make_shared<VXIPCConnectionCore>();
    auto connection = core->connection();
    auto root = std::make_shared<platform::Object>();
    // The handler holds its own reference to the connection, which therefore stays alive while the
    // request that invalidates it is still running.
    root->registerSelector("quit", [connection](const platform::Arguments&) -> std::any {
        connection->invalidate();
        return std::string("bye");
    });
    core->setRootObject(root);
    auto name = uniqueName("quit");
    ASSERT_TRUE(core->registerName(name));
    core->runInNewThread();
    auto proxy = DistantObject::rootProxyForConnectionWithRegisteredName(name);
    ASSERT_TRUE(proxy);
    // The connection is ended before the handler returns, yet the reply must still reach the
    // sender. Only the next request fails, with an exception.
    EXPECT_EQ(proxy->send("quit"), "bye");
    EXPECT_FALSE(connection->isValid());
    EXPECT_THROW(proxy->send("quit"), platform::Exception);
}

}  // namespace
