/*
 * Runs this test program again with the given arguments, waits for it and hands back its exit
 * code, or -1 when it cannot be started. Paths and arguments are UTF-8 outside and wide in the
 * system calls.
 */
#include "../ChildProcess.h"

#include "platform/win32/Wide.h"

#include <windows.h>

using platform::win32::toUtf8;
using platform::win32::toWide;

std::string thisProgram()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return toUtf8(std::wstring(path, n));
}

int runChild(const std::vector<std::string>& args)
{
    // Our own arguments carry no blanks or quotes: quoting each is enough.
    std::wstring program = toWide(thisProgram());
    // The program's own path comes first, as the child expects its arguments from the second word
    // on.
    std::wstring command = L"\"" + program + L"\"";
    for (const auto& a : args)
        command += L" \"" + toWide(a) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The command goes in through data() because CreateProcessW may write to that buffer.
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, code);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}
