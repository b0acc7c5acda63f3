// Brushwick.exe as a bare Windows sees it: one file that needs no DLL of ours, with its
// version information. The test program lives in tests/packaging/ of the build tree, the
// program in app/.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::wstring programPath()
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    for (int up = 0; up < 3; ++up)
        path.erase(path.find_last_of(L'\\'));
    return path + L"\\app\\Brushwick.exe";
}

std::vector<unsigned char> readFile(const std::wstring& path)
{
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    bytes.resize(std::size_t(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size())
        bytes.clear();
    CloseHandle(file);
    return bytes;
}

template <typename T>
const T* at(const std::vector<unsigned char>& image, std::size_t offset)
{
    if (offset + sizeof(T) > image.size())
        return nullptr;
    return reinterpret_cast<const T*>(image.data() + offset);
}

// The PE headers as the file holds them (not a loaded image, which would already have
// pulled the DLLs in and been relocated); null when the file is no 32-bit program.
const IMAGE_NT_HEADERS32* ntHeaders(const std::vector<unsigned char>& image)
{
    auto* dos = at<IMAGE_DOS_HEADER>(image, 0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    auto* nt = at<IMAGE_NT_HEADERS32>(image, std::size_t(dos->e_lfanew));
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return nullptr;
    return nt;
}

// The DLL names of the import directory, read from the file itself.
std::vector<std::string> importedDlls(const std::vector<unsigned char>& image)
{
    std::vector<std::string> names;
    auto* nt = ntHeaders(image);
    if (!nt)
        return names;
    auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const unsigned char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
    auto fileOffset = [&](DWORD rva) -> std::size_t {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& s = sections[i];
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return image.size();
    };
    DWORD importRva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (std::size_t offset = fileOffset(importRva);; offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        auto* entry = at<IMAGE_IMPORT_DESCRIPTOR>(image, offset);
        if (!entry || entry->Name == 0)
            break;
        std::size_t nameOffset = fileOffset(entry->Name);
        std::string name;
        while (nameOffset < image.size() && image[nameOffset] != 0)
            name += char(std::tolower(image[nameOffset++]));
        names.push_back(name);
    }
    return names;
}

std::wstring versionString(const std::vector<unsigned char>& info, const wchar_t* key)
{
    std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return {};
    return std::wstring(value, length > 0 ? length - 1 : 0);
}

} // namespace

TEST(ProgramFile, ImportsOnlyDllsThatEveryWindowsHas)
{
    std::vector<unsigned char> image = readFile(programPath());
    ASSERT_FALSE(image.empty());
    std::vector<std::string> dlls = importedDlls(image);
    ASSERT_FALSE(dlls.empty()) << "the import directory could not be read";
    // System DLLs of every Windows since 7; mingw's C runtime is msvcrt.dll, which is one
    // of them. What the static link must have taken in: libstdc++, libgcc, winpthread.
    const std::set<std::string> system = {
        "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",         "gdiplus.dll",
        "imm32.dll",    "kernel32.dll", "msimg32.dll",  "msvcrt.dll",        "ntdll.dll",
        "ole32.dll",    "oleacc.dll",   "oleaut32.dll", "shell32.dll",       "shlwapi.dll",
        "user32.dll",   "uxtheme.dll",  "version.dll",  "windowscodecs.dll", "winmm.dll",
    };
    for (const std::string& dll : dlls)
        EXPECT_TRUE(system.count(dll)) << dll << " is not a DLL of the system";
}

// What a distribution's checker reads from the header: the program may be loaded at any
// address (with the relocations that makes possible), its data is never run, and the
// header holds no build time that would make two builds of one commit differ.
TEST(ProgramFile, IsHardenedAndCarriesNoTimeStamp)
{
    std::vector<unsigned char> image = readFile(programPath());
    auto* nt = ntHeaders(image);
    ASSERT_NE(nt, nullptr);
    const WORD flags = nt->OptionalHeader.DllCharacteristics;
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE) << "no ASLR";
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_NX_COMPAT) << "no DEP";
    EXPECT_FALSE(nt->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED);
    EXPECT_GT(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0u)
        << "no relocations: the loader cannot move it";
    EXPECT_EQ(nt->FileHeader.TimeDateStamp, 0u);
}

TEST(ProgramFile, CarriesItsVersionInformation)
{
    std::wstring path = programPath();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 2u);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 54u);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), 2u);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), 54u);

    EXPECT_EQ(versionString(info, L"ProductName"), L"Brushwick");
    EXPECT_EQ(versionString(info, L"ProductVersion"), L"2.54");
    EXPECT_EQ(versionString(info, L"CompanyName"), L"Vantmoor");
    EXPECT_EQ(versionString(info, L"OriginalFilename"), L"Brushwick.exe");
    EXPECT_FALSE(versionString(info, L"FileDescription").empty());
    EXPECT_NE(versionString(info, L"LegalCopyright").find(L"Vantmoor"), std::wstring::npos);
}

TEST(ProgramFile, CarriesTheManifestWithItsSettings)
{
    HMODULE program = LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    ASSERT_NE(found, nullptr);
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    std::string manifest(bytes, SizeofResource(program, found));
    FreeLibrary(program);
    for (const char* setting :
         {"Microsoft.Windows.Common-Controls", "<dpiAware", "<activeCodePage", "UTF-8", "<longPathAware"})
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
}
