// A child process for the kill tests: forked while the test has no thread of its own yet, it runs
// a body and can tell the test, a line at a time, when it has reached the point where it is to be
// killed; the test can answer it the same way (with a server's port, say).
#pragma once

#include <sys/types.h>

#include <csignal>
#include <functional>
#include <string>

namespace support {

class ChildProcess {
public:
    // The child runs body and ends with status 0 when it returns.
    explicit ChildProcess(const std::function<void(ChildProcess& child)>& body);
    // Kills and reaps a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child: a line to the test, and the test's next line ("" once the test has gone).
    void tell(const std::string& line);
    std::string hear();

    // In the test: a line to the child, and the child's next line ("" when it ended or the time passed).
    void say(const std::string& line);
    std::string listen(double seconds = 30);
    // Sends the signal, then waits for the child; its wait status.
    int kill(int signal = SIGKILL);
    int wait();

private:
    static std::string readLine(int fd, double seconds);

    pid_t _pid = -1;
    int _toChild = -1, _fromChild = -1;  // in the test
    int _fromTest = -1, _toTest = -1;    // in the child
    int _status = 0;
};

}  // namespace support
