#include "platform/Elevation.h"

#include <windows.h>

namespace platform {

namespace {

// Before Vista there is no elevation: a member of the Administrators group holds all its
// rights at once.
bool inAdministratorsGroup()
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administrators))
        return true;
    BOOL member = FALSE;
    BOOL asked = CheckTokenMembership(nullptr, administrators, &member);
    FreeSid(administrators);
    return !asked || member;
}

} // namespace

bool systemRunsElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return true;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    BOOL known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    // TokenElevation is unknown before Vista (ERROR_INVALID_PARAMETER).
    if (!known)
        return inAdministratorsGroup();
    return elevation.TokenIsElevated != 0;
}

} // namespace platform
