/*
 * Runs Xvfb as a child process and learns its display from a pipe. The child writes the number it
 * picked to descriptor 3, and start blocks until a whole line has arrived, so a returned name
 * belongs to a server that has reported itself. A positive pid_ marks a running child: start then
 * returns the known name, and stop does nothing without one.
 */
#include "gtk/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace gtktest {

std::string XvfbDisplay::start() {
    if (pid_ > 0) return name_;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("no pipe for Xvfb: ") + std::strerror(errno));
    // The child keeps the writing end (without close-on-exec) to tell us the display number.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<std::string> args = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a child that exits early ends the read at once instead of
    // using up the timeout.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        pid_ = -1;
        throw std::runtime_error(std::string("Xvfb could not be started (is the package xvfb installed?): ") +
                                 std::strerror(spawned));
    }
    std::string number;
    pollfd reader{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        if (poll(&reader, 1, 15000) <= 0) break;
        char buffer[16];
        const ssize_t count = read(fds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        number.append(buffer, static_cast<std::size_t>(count));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        stop();
        throw std::runtime_error("Xvfb started but named no display within 15 seconds");
    }
    // The line "99\n" becomes ":99".
    name_ = ":" + number.substr(0, number.find('\n'));
    return name_;
}

void XvfbDisplay::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child, so no zombie remains and pid_ can be cleared for another start.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace gtktest
