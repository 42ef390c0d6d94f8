/*
 * Starts a second copy of the running test binary and makes it play a named role instead of its
 * tests, then waits for it or kills it. The parent passes the role name and the ';'-joined
 * arguments through two environment variables, which it sets just around the spawn and clears
 * right after. In the child, each ChildRole, built as a static, compares the role variable with
 * its own name; on a match it registers a gtest environment whose SetUp runs the role and exits.
 * wait, hasEnded and kill share ended_ and exitCode_, so the child is reaped once and later calls
 * return the stored code.
 */
#include "tests/support/child_process.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/file_faults.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
extern char** environ;
#endif

namespace {

#if defined(_WIN32)
// A Windows role that itself returns this value is also reported by wait() as -1.
constexpr UINT kKilledCode = kKilledExitCode;  // the exit code a killed child gets
#endif
constexpr const char* kRoleVariable = "BW_CHILD_ROLE";
constexpr const char* kArgumentsVariable = "BW_CHILD_ARGUMENTS";

// Splits at each ';' and keeps empty pieces between separators, but a trailing ';' adds nothing
// and empty text gives no parts: "a;;b" gives {"a", "", "b"}, and "a;" gives {"a"}.
std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        parts.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parts;
}

// Puts ';' only between parts, so {"a", "b"} gives "a;b", which split turns back into the same two
// parts.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ";") + part;
    }
    return text;
}

// An empty value unsets the variable on both platforms (on Windows by passing nullptr), so an
// empty role or argument list reaches the child as an absent variable.
void setVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
    SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
#else
    if (value.empty()) {
        unsetenv(name);
    } else {
        setenv(name, value.c_str(), 1);
    }
#endif
}

// Plays the child's role once main has begun, when every static of the
// plug-in is built, instead of running the tests.
class RoleInsteadOfTests final : public ::testing::Environment {
public:
    RoleInsteadOfTests(ChildMain main, std::vector<std::string> arguments)
        : main_(main), arguments_(std::move(arguments)) {}
    // gtest calls SetUp on registered environments before it runs any test, so exiting here runs
    // no test, and the role's return value becomes the exit code.
    void SetUp() override { std::exit(main_(arguments_)); }

private:
    ChildMain main_;
    std::vector<std::string> arguments_;
};

}  // namespace

// In the parent, and in a child started for another role, the variable is absent or differs, so
// nothing is registered and the tests run as usual. An absent arguments variable gives an empty
// list.
ChildRole::ChildRole(const char* name, ChildMain main) {
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr || std::string_view(role) != name) {
        return;
    }
    const char* arguments = std::getenv(kArgumentsVariable);
    ::testing::AddGlobalTestEnvironment(new RoleInsteadOfTests(main, split(arguments == nullptr ? "" : arguments)));
}

ChildProcess::ChildProcess(const std::string& role, const std::vector<std::string>& arguments) {
    // The child inherits the environment it is started with.
    setVariable(kRoleVariable, role);
    setVariable(kArgumentsVariable, joined(arguments));
    // The variables are cleared whether or not the start worked, so the parent and any later child
    // do not inherit a stale role.
    const std::string failure = startSelf();
    setVariable(kRoleVariable, "");
    setVariable(kArgumentsVariable, "");
    if (!failure.empty()) {
        throw std::runtime_error("cannot start a child process: " + failure);
    }
}

// The child gets no command-line arguments of its own. The role reaches it only through the
// environment it inherits.
std::string ChildProcess::startSelf() {
#if defined(_WIN32)
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Wine now and then fails a start while the machine is busy; a moment later it works.
    constexpr int kAttempts = 3;
    // Tries up to three times, 100 ms apart, and reports the error code of the last failure.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started) != 0) {
            // Only the process handle is kept, stored as an integer in process_ for wait, hasEnded
            // and kill.
            CloseHandle(started.hThread);
            process_ = reinterpret_cast<intptr_t>(started.hProcess);
            return {};
        }
        if (attempt == kAttempts) {
            return "CreateProcessW failed with error " + std::to_string(GetLastError());
        }
        Sleep(100);
    }
#else
    // Finds the running binary through the Linux /proc link.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* const argv[] = {const_cast<char*>(self.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, so the message comes from
    // strerror(error). Passing environ gives the child the variables just set.
    const int error = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ);
    process_ = pid;
    return error == 0 ? std::string{} : std::strerror(error);
#endif
}

ChildProcess::~ChildProcess() {
    if (!ended_) {
        kill();
    }
}

// ended_ is set before blocking, so a second call returns exitCode_ without waiting again.
int ChildProcess::wait() {
    if (ended_) {
        return exitCode_;
    }
    ended_ = true;
#if defined(_WIN32)
    const auto handle = reinterpret_cast<HANDLE>(process_);
    WaitForSingleObject(handle, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(handle, &code);
    CloseHandle(handle);
    exitCode_ = code == kKilledCode ? -1 : static_cast<int>(code);
#else
    int status = 0;
    waitpid(static_cast<pid_t>(process_), &status, 0);
    // A child ended by a signal, such as the SIGKILL from kill(), has no exit status and reads as
    // -1.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return exitCode_;
}

// On POSIX the WNOHANG call already reaps a finished child, so its status has to be stored here,
// not through wait(). On Windows, wait() does not block once the handle is signalled.
bool ChildProcess::hasEnded() {
    if (ended_) {
        return true;
    }
#if defined(_WIN32)
    if (WaitForSingleObject(reinterpret_cast<HANDLE>(process_), 0) != WAIT_OBJECT_0) {
        return false;
    }
    wait();
#else
    int status = 0;
    if (waitpid(static_cast<pid_t>(process_), &status, WNOHANG) == 0) {
        return false;
    }
    ended_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return true;
}

// Does nothing once the child has been reaped. Otherwise it kills, then waits, so the child is
// reaped and exitCode_ becomes -1.
void ChildProcess::kill() {
    if (ended_) {
        return;
    }
#if defined(_WIN32)
    TerminateProcess(reinterpret_cast<HANDLE>(process_), kKilledCode);
#else
    ::kill(static_cast<pid_t>(process_), SIGKILL);
#endif
    wait();
}
