// Drive, shell and display-metric services over the Win32 API.
#include "platform/DriveServices.h"
#include "platform/win32/Wide.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace platform {

namespace {

// SHGetFileInfo wants COM on the calling thread. Initialised once per thread and kept for
// the thread's life; a thread that already chose its model keeps it (RPC_E_CHANGED_MODE).
void ensureCom()
{
    thread_local HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)initialised;
}

UINT sizeFlag(ShellIconSize size)
{
    return size == ShellIconSize::Small ? SHGFI_SMALLICON : SHGFI_LARGEICON;
}

class Win32DriveServices : public DriveServices {
public:
    std::string driveRoot(char letter) const override
    {
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z')
            return {};
        return std::string{letter, ':', '\\'};
    }

    // The volume behind the letter now, as a handle of its root tells it: a stick swapped
    // for another under the same letter is another drive.
    DriveIdentity driveIdentity(char letter) const override
    {
        std::string root = driveRoot(letter);
        return root.empty() ? DriveIdentity{} : folderIdentity(root);
    }

    DriveType driveType(const std::string& root) const override
    {
        // GetDriveType of an empty string answers for the current directory's drive.
        if (root.empty())
            return DriveType::NoRootDir;
        // Known without a medium: an empty floppy or optical drive still has its type.
        return static_cast<DriveType>(GetDriveTypeW(win32::toWide(root).c_str()));
    }

    bool rootShellInfo(const std::string& root, ShellIconSize size, RootShellInfo& info) const override
    {
        if (root.empty())
            return false;
        ensureCom();
        SHFILEINFOW shell{};
        // Asking with SHGFI_SYSICONINDEX answers with the system list; zero is a failure.
        DWORD_PTR list = SHGetFileInfoW(win32::toWide(root).c_str(), 0, &shell, sizeof shell,
                                        SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | sizeFlag(size));
        if (list == 0)
            return false;
        info.displayName = win32::toUtf8(shell.szDisplayName);
        info.iconIndex = shell.iIcon;
        return true;
    }

    SystemImageListHandle systemImageList(ShellIconSize size) const override
    {
        // The empty path gives the list itself; the icon index it fills in means nothing.
        ensureCom();
        SHFILEINFOW shell{};
        return static_cast<SystemImageListHandle>(
            SHGetFileInfoW(L"", 0, &shell, sizeof shell, SHGFI_SYSICONINDEX | sizeFlag(size)));
    }

    int smallIconSize() const override { return GetSystemMetrics(SM_CXSMICON); }
    int largeIconSize() const override { return GetSystemMetrics(SM_CXICON); }
};

} // namespace

DriveServices& systemDriveServices()
{
    static Win32DriveServices services;
    return services;
}

} // namespace platform
