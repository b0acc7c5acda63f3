// Win32: CB_SHOWDROPDOWN opens the list; the picture is read back from the screen, which
// holds the form and the list window just as the user sees them.
#include "../DriveComboShot.h"

#include "WineDrives.h"

#include <windows.h>

#include <cstdio>
#include <vector>

std::shared_ptr<void> showEveryDriveKind()
{
    // Where these drives cannot be made the result is null, and the caller goes on with the
    // machine's own drives.
    if (!WineDrive::available())
        return nullptr;
    // The three drives are members of one object so that they share one lifetime: when the last
    // pointer to it goes, they are destroyed in reverse order. The shared_ptr<void> still runs the
    // destructor of Drives.
    struct Drives {
        WineDrive removable{'R', platform::DriveType::Removable, "USB & STICK"};
        WineDrive optical{'S', platform::DriveType::CdRom, "INSTALL DISC"};
        WineDrive network{'T', platform::DriveType::Remote, "share"};
    };
    return std::make_shared<Drives>();
}

namespace {

// Dispatches messages for the given time instead of just sleeping, because the windows paint only
// while their messages are handled.
void pump(int milliseconds)
{
    DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// 24-bit BMP: converted to PNG by whoever runs this (the PNG encoder is not ours to add).
bool saveScreenArea(const RECT& area, const std::string& path)
{
    int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // The bitmap has to be out of the device context before GetDIBits may read it.
    SelectObject(memory, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height asks for the rows bottom-up, the order in which they are then written to
    // the file.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // Each row is padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and takes 304.
    int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    return std::fclose(out) == 0;
}

} // namespace

bool saveOpenDropDown(TDriveCombo& combo, const std::string& path)
{
    HWND box = reinterpret_cast<HWND>(combo.Peer()->nativeHandle());
    HWND form = GetAncestor(box, GA_ROOT);
    // The pixels are copied from the screen, so a window lying over the form would end up in the
    // picture.
    SetForegroundWindow(form);
    SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    pump(500);
    COMBOBOXINFO combo_info{};
    // GetComboBoxInfo needs the structure's size filled in before the call and fails without it.
    combo_info.cbSize = sizeof combo_info;
    if (!GetComboBoxInfo(box, &combo_info) || !IsWindowVisible(combo_info.hwndList))
        return false;
    RECT formArea, listArea, area;
    GetWindowRect(form, &formArea);
    GetWindowRect(combo_info.hwndList, &listArea);
    // The open list is a window of its own and may reach past the form's edge, so the picture
    // covers both rectangles.
    UnionRect(&area, &formArea, &listArea);
    return saveScreenArea(area, path);
}
