// Another process of the same test binary, for tests that need two copies of
// the game at once, or one to kill: it runs a role of the test's own instead
// of the tests, and is waited for or killed.
//
// A test file defines its roles with ChildRole at namespace scope; the child,
// started with one of them, runs it in place of the tests and exits with its
// result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using ChildMain = int (*)(const std::vector<std::string>& arguments);

// Registers `main` as the role `name`: in a child started for that role it
// runs instead of the tests, and the process then exits normally with what
// it returned.
class ChildRole {
public:
    ChildRole(const char* name, ChildMain main);
};

class ChildProcess {
public:
    // Starts this binary as a child that plays `role` with `arguments` (no ';' in them).
    ChildProcess(const std::string& role, const std::vector<std::string>& arguments);
    // Kills the child if it still runs, and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the child to end; its exit code, or -1 when it was killed.
    int wait();
    // Whether the child has ended, without waiting; wait() then gives how.
    bool hasEnded();
    // Ends the child at once, as a crash or the task manager would.
    void kill();

private:
    // Starts this test program again as the child; the reason when it could not.
    std::string startSelf();

    intptr_t process_ = 0;  // pid_t, or the process's HANDLE
    bool ended_ = false;    // waited for; exitCode_ holds how it ended
    int exitCode_ = -1;
};
