#include "platform/link_target.h"
#include "platform/narrow_path.h"
#include "platform/share_all_windows.h"

#include <windows.h>

#include <aclapi.h>

#include <memory>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {


struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};

// Opens a file or folder for `access`; `flags` may ask for the link itself.
UniqueHandle openExisting(const fs::path& path, DWORD access, DWORD flags) {
    const HANDLE handle =
        CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// A symbolic link or junction; other reparse points (cloud placeholders,
// deduplicated files) open as the file they are.
bool isLink(const fs::path& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(found.dwReserved0);
}

// Whether the owner of what `handle` opened is the same as `sid`'s, or (with
// `sid` null) the process's user, the administrators or the system.
bool ownedBy(HANDLE handle, PSID sid) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const std::unique_ptr<void, LocalFreer> release(descriptor);
    if (sid != nullptr) {
        return EqualSid(owner, sid) != 0;
    }
    if (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid)) {
        return true;
    }
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0) {
        return false;
    }
    const UniqueHandle closeToken(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    return size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0 &&
           EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) != 0;
}

// Symbolic links need an administrator or developer mode on Windows, so one
// made by an administrator counts as the user's own.
bool trusted(const fs::path& link) {
    const UniqueHandle handle = openExisting(link, READ_CONTROL, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!handle) {
        return false;
    }
    if (ownedBy(handle.get(), nullptr)) {
        return true;
    }
    PSID folderOwner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const UniqueHandle folder =
        openExisting(link.has_parent_path() ? link.parent_path() : fs::path(L"."), READ_CONTROL, 0);
    if (!folder || GetSecurityInfo(folder.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &folderOwner, nullptr,
                                   nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const std::unique_ptr<void, LocalFreer> release(descriptor);
    return ownedBy(handle.get(), folderOwner);
}

// "\\?\C:\dir" as "C:\dir", which every file call takes; longer paths keep the prefix.
std::wstring withoutLongPrefix(const std::wstring& path) {
    constexpr std::wstring_view kDrive = L"\\\\?\\";
    constexpr std::wstring_view kShare = L"\\\\?\\UNC\\";
    std::wstring shorter;
    if (path.starts_with(kShare)) {
        shorter = L"\\\\" + path.substr(kShare.size());
    } else if (path.starts_with(kDrive)) {
        shorter = path.substr(kDrive.size());
    }
    return shorter.empty() || shorter.size() >= MAX_PATH ? path : shorter;
}

// Why a folder on the way to `path` must not be followed, or "". The system
// follows the links it meets; each is judged where it stands.
std::string untrustedFolder(const fs::path& path) {
    fs::path folder;
    for (auto part = path.begin(); part != path.end() && std::next(part) != path.end(); ++part) {
        folder /= *part;
        if (folder == path.root_path() || folder == path.root_name() || !isLink(folder) || trusted(folder)) {
            continue;
        }
        return "its folder " + narrowPath(folder) + " is a symbolic link or junction that another user made";
    }
    return {};
}

}  // namespace

FollowedPath followTrustedLinks(const fs::path& path) {
    if (std::string problem = untrustedFolder(path); !problem.empty()) {
        return {path, std::move(problem)};
    }
    if (!isLink(path)) {
        return {path, {}};
    }
    // The system follows the rest of a chain of links on its own; the first is the one in the configured folder.
    if (!trusted(path)) {
        return {path, "it is a symbolic link that another user made"};
    }
    const UniqueHandle target = openExisting(path, 0, 0);
    if (!target) {
        return {path, "it is a symbolic link to a file that cannot be opened"};
    }
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD length = GetFinalPathNameByHandleW(target.get(), nullptr, 0, flags);
    std::wstring final(length, L'\0');
    const DWORD written = length == 0 ? 0 : GetFinalPathNameByHandleW(target.get(), final.data(), length, flags);
    if (written == 0 || written >= length) {
        return {path, "the file its symbolic link names cannot be found"};
    }
    final.resize(written);
    return {fs::path(withoutLongPrefix(final)), {}};
}
