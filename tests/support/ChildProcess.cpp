/*
 * Forks a child joined to the test by two pipes, one for each direction, and passes newline-ended
 * lines over them. Both sides read through readLine, which gives up at a deadline. Whichever way
 * the child ends, wait reaps it and keeps its status.
 */
#include "support/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace support {

ChildProcess::ChildProcess(const std::function<void(ChildProcess& child)>& body) {
    int down[2] = {-1, -1}, up[2] = {-1, -1};
    if (::pipe(down) != 0 || ::pipe(up) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
        ::close(down[1]);
        ::close(up[0]);
        _fromTest = down[0];
        _toTest = up[1];
        body(*this);
        // No exit handlers, no flushes of streams the test shares.
        ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    // With the child's ends closed here, a read sees end of file once the child is gone.
    _toChild = down[1];
    _fromChild = up[0];
}

ChildProcess::~ChildProcess() {
    if (_pid > 0) kill(SIGKILL);
    if (_toChild >= 0) ::close(_toChild);
    if (_fromChild >= 0) ::close(_fromChild);
}

void ChildProcess::tell(const std::string& line) {
    const std::string text = line + "\n";
    ssize_t ignored = ::write(_toTest, text.data(), text.size());
    (void)ignored;
}

std::string ChildProcess::hear() { return readLine(_fromTest, 60); }

void ChildProcess::say(const std::string& line) {
    const std::string text = line + "\n";
    ssize_t ignored = ::write(_toChild, text.data(), text.size());
    (void)ignored;
}

std::string ChildProcess::listen(double seconds) { return readLine(_fromChild, seconds); }

int ChildProcess::kill(int signal) {
    // After the child is reaped, this returns the stored status and signals nobody.
    if (_pid <= 0) return _status;
    ::kill(_pid, signal);
    return wait();
}

int ChildProcess::wait() {
    if (_pid <= 0) return _status;
    // A signal can interrupt the wait, so EINTR tries again.
    while (::waitpid(_pid, &_status, 0) < 0 && errno == EINTR) {}
    _pid = -1;
    return _status;
}

std::string ChildProcess::readLine(int fd, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd waiting{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check.
        if (::poll(&waiting, 1, int(left.count())) <= 0) continue;
        char c = 0;
        // One byte at a time leaves the following line in the pipe. An unfinished line is dropped
        // at end of file.
        if (::read(fd, &c, 1) != 1) return "";
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace support
