#pragma once
// Drives of the wine prefix for the length of one test (Windows flavour under wine only).
// Wine makes a drive letter of a link in the prefix's dosdevices folder, takes its type
// from HKLM\Software\Wine\Drives and its label from a .windows-label file at its root.
// But the links and types are read when wine's mount manager starts, and tests run under
// a server that is already up: a new drive is made through the mount manager's own
// request instead (as winecfg does), which writes the link and sets the type at once.
#include "platform/DriveServices.h"

#include <string>
#include <vector>

class WineDrive {
public:
    // True when running under wine, whose mount manager takes such requests.
    static bool available();

    // A new drive at the first free letter from `from` on, of the given type, with a
    // temporary folder of its own as root, holding a label file.
    WineDrive(char from, platform::DriveType type, const std::string& label);
    // A drive without a medium: only a Unix device path (which need not exist), no root.
    WineDrive(char from, platform::DriveType type, const std::string&, const std::string& unixDevice);
    // Removes the drive, then its folder (and those it led to before, with what they hold).
    ~WineDrive();

    // The letter comes to lead to a new, empty folder of its own, as when the stick in a
    // drive is swapped for another; the folder before keeps what it holds. False when the
    // mount manager refused.
    bool pointElsewhere();
    WineDrive(const WineDrive&) = delete;
    WineDrive& operator=(const WineDrive&) = delete;

    bool defined() const { return m_defined; }
    char letter() const { return m_letter; }
    std::string root() const { return std::string{m_letter, ':', '\\'}; }

private:
    std::wstring m_folder;
    std::vector<std::wstring> m_before; // the folders the letter led to before
    platform::DriveType m_type = platform::DriveType::Fixed;
    std::string m_label;

    char m_letter = 0;
    bool m_defined = false;
    bool m_deviceOnly = false;
};

// The first letter from `from` to 'Y' that has no drive; 0 when none is free.
char freeDriveLetter(char from);
