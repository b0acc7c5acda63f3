// The one call a walk cannot leave out, alone: opening each directory of a chain relative
// to its parent's open handle, as the Win32 walk does, timed per level. Under wine its cost
// grows with the depth whatever the caller does (wine's server resolves the whole Unix
// path of each file it opens). Only reads: the chain of single-letter folders below ROOT
// is made by the benchmark. Prints, per band of levels, the mean time of one open.
//
//   wine_depth_bench ROOT DEPTH BAND
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>
#include <winternl.h>

namespace {

HANDLE openChild(HANDLE parent, const wchar_t* name)
{
    UNICODE_STRING counted;
    counted.Buffer = const_cast<PWSTR>(name);
    counted.Length = counted.MaximumLength = static_cast<USHORT>(wcslen(name) * sizeof(wchar_t));
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &counted, 0, parent, nullptr);
    IO_STATUS_BLOCK io;
    HANDLE handle = nullptr;
    NTSTATUS status = NtOpenFile(&handle, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &attributes, &io,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT
                                     | FILE_SYNCHRONOUS_IO_NONALERT);
    return status < 0 ? nullptr : handle;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: wine_depth_bench ROOT DEPTH BAND\n");
        return 2;
    }
    std::string root = argv[1];
    int depth = std::atoi(argv[2]), band = std::atoi(argv[3]);
    std::wstring wide(root.begin(), root.end()); // the benchmark's folders are ASCII
    HANDLE handle = CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE || depth <= 0 || band <= 0)
        return 1;
    std::vector<HANDLE> held{handle}; // held open down the chain, as the walk holds them
    double seconds = 0, total = 0;
    for (int level = 1; level <= depth; ++level) {
        auto start = std::chrono::steady_clock::now();
        HANDLE child = openChild(held.back(), L"a");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!child) {
            std::fprintf(stderr, "no level %d\n", level);
            return 1;
        }
        held.push_back(child);
        if (level % band == 0) {
            std::printf("%d %.6f\n", level, seconds / band);
            total += seconds;
            seconds = 0;
        }
    }
    std::printf("total %.6f\n", total);
    for (HANDLE h : held)
        CloseHandle(h);
    return 0;
}
