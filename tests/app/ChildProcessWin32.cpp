#include "ChildProcess.h"

#include <windows.h>

namespace {

std::wstring wide(const std::string& text)
{
    std::wstring out(text.size(), L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()));
    out.resize(std::size_t(n));
    return out;
}

std::string narrow(const std::wstring& text)
{
    std::string out(text.size() * 3, '\0');
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()), nullptr,
                                nullptr);
    out.resize(std::size_t(n));
    return out;
}

} // namespace

std::string thisProgram()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return narrow(std::wstring(path, n));
}

int runChild(const std::vector<std::string>& args)
{
    // Our own arguments carry no blanks or quotes: quoting each is enough.
    std::wstring program = wide(thisProgram());
    std::wstring command = L"\"" + program + L"\"";
    for (const auto& a : args)
        command += L" \"" + wide(a) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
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
