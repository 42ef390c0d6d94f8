#include <windows.h>

#include <aclapi.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/link_facts.h"
#include "platform/share_all_windows.h"

namespace fs = std::filesystem;

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};

// The head of a symbolic link's or junction's reparse data, as the system
// documents it (REPARSE_DATA_BUFFER); the names follow it.
struct LinkReparseData {
    ULONG tag;
    USHORT dataLength;
    USHORT reserved;
    USHORT substituteNameOffset;  // bytes into the names
    USHORT substituteNameLength;  // bytes
    USHORT printNameOffset;
    USHORT printNameLength;
};
constexpr std::size_t kSymbolicLinkFlagsBytes = sizeof(ULONG);  // a symbolic link's flags precede its names

// Opens a file or folder for `access`; `flags` may ask for the link itself.
UniqueHandle openExisting(const fs::path& path, DWORD access, DWORD flags) {
    const HANDLE handle =
        CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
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

// "\??\C:\dir" and "\??\UNC\server\share" as the paths file calls take.
std::wstring withoutObjectPrefix(std::wstring_view name) {
    constexpr std::wstring_view kObjects = L"\\??\\";
    constexpr std::wstring_view kShare = L"UNC\\";
    if (!name.starts_with(kObjects)) {
        return std::wstring(name);
    }
    name.remove_prefix(kObjects.size());
    return name.starts_with(kShare) ? L"\\\\" + std::wstring(name.substr(kShare.size())) : std::wstring(name);
}

}  // namespace

bool isLink(const fs::path& path) {
    // Other reparse points (cloud placeholders, deduplicated files) open as the file they are.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(found.dwReserved0);
}

bool madeByTrustedUser(const fs::path& link) {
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

std::optional<fs::path> linkTarget(const fs::path& link) {
    // Read from the link itself, so that a link to a file not made yet is followed as on Linux.
    const UniqueHandle handle = openExisting(link, 0, FILE_FLAG_OPEN_REPARSE_POINT);
    std::vector<unsigned char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    if (!handle || DeviceIoControl(handle.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                                   static_cast<DWORD>(data.size()), &got, nullptr) == 0 ||
        got < sizeof(LinkReparseData)) {
        return std::nullopt;
    }
    LinkReparseData head{};
    std::memcpy(&head, data.data(), sizeof head);
    std::size_t names = sizeof head;
    if (head.tag == IO_REPARSE_TAG_SYMLINK) {
        names += kSymbolicLinkFlagsBytes;
    } else if (head.tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return std::nullopt;
    }
    const std::size_t end = names + head.substituteNameOffset + head.substituteNameLength;
    if (end > got || head.substituteNameLength % sizeof(wchar_t) != 0) {
        return std::nullopt;
    }
    std::wstring name(head.substituteNameLength / sizeof(wchar_t), L'\0');
    std::memcpy(name.data(), data.data() + names + head.substituteNameOffset, head.substituteNameLength);
    // A relative symbolic link's name is relative to its folder; every other is absolute.
    return fs::path(withoutObjectPrefix(name));
}
