#include "vcl/win32/Fonts.h"

#include "platform/win32/Wide.h"

#include "vcl/win32/Dpi.h"

#include <map>
#include <tuple>
#include <utility>

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool looksFixedPitch(const std::wstring& name)
{
    std::wstring lower = name;
    for (auto& c : lower)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
    for (const wchar_t* word : {L"courier", L"mono", L"console", L"fixed", L"terminal"})
        if (lower.find(word) != std::wstring::npos)
            return true;
    return false;
}

} // namespace

bool faceExists(const std::wstring& face)
{
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

namespace {

LOGFONTW logFont(const std::wstring& face, int lfHeight, bool bold, bool fixed)
{
    LOGFONTW lf{};
    lf.lfHeight = lfHeight;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = BYTE(fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS));
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    return lf;
}

// "MS Sans Serif" is a bitmap face: it has a few sizes only (8 points at 96 dpi among
// them), and asked for another height the mapper hands a smaller strike, not the size.
// A face is taken only where it draws the height asked for.
bool drawsAtHeight(const std::wstring& face, int lfHeight)
{
    LOGFONTW lf = logFont(face, lfHeight, false, false);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font)
        return false;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(screen, &tm);
    wchar_t used[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, used);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    bool outline = (tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
    int got = lfHeight < 0 ? tm.tmHeight - tm.tmInternalLeading : tm.tmHeight;
    int want = lfHeight < 0 ? -lfHeight : lfHeight;
    return lstrcmpiW(used, face.c_str()) == 0 && (outline || got == want);
}

} // namespace

std::wstring resolveFaceName(const std::wstring& name, int lfHeight)
{
    static std::map<std::pair<std::wstring, int>, std::wstring> cache;
    auto known = cache.find({name, lfHeight});
    if (known != cache.end())
        return known->second;
    std::wstring face;
    if (faceExists(name) && drawsAtHeight(name, lfHeight)) {
        face = name;
    } else {
        // Nearest widths first. "MS Sans Serif" 8 is narrow: its outline successor keeps
        // its widths; of the faces a Linux host lends wine, Carlito comes closest without
        // passing them (the Arial-metric faces run 4 to 15 % wider at the same height).
        static const wchar_t* const sans[] = {L"Microsoft Sans Serif", L"Carlito",    L"Tahoma", L"Arial",
                                              L"Liberation Sans",      L"DejaVu Sans"};
        static const wchar_t* const fixed[] = {L"Courier New",      L"Liberation Mono", L"Cousine",
                                               L"DejaVu Sans Mono", L"Consolas",        L"Lucida Console"};
        if (looksFixedPitch(name)) {
            for (const wchar_t* candidate : fixed)
                if (faceExists(candidate)) {
                    face = candidate;
                    break;
                }
        } else {
            for (const wchar_t* candidate : sans)
                if (faceExists(candidate) && drawsAtHeight(candidate, lfHeight)) {
                    face = candidate;
                    break;
                }
        }
        // Nothing known: an empty face lets the font mapper pick by family and pitch.
    }
    cache[{name, lfHeight}] = face;
    return face;
}

HFONT sharedFont(const std::string& name, int height, bool bold, int dpi)
{
    using Key = std::tuple<std::string, int, bool, int>;
    static std::map<Key, HFONT> fonts;
    Key key{name, height, bold, dpi};
    auto known = fonts.find(key);
    if (known != fonts.end())
        return known->second;
    std::wstring wanted = toWide(name);
    int lfHeight = scaleToDpi(height, dpi);
    LOGFONTW lf = logFont(resolveFaceName(wanted, lfHeight), lfHeight, bold, looksFixedPitch(wanted));
    HFONT font = CreateFontIndirectW(&lf);
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts[key] = font;
    return font;
}

int fontTextHeight(HFONT font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return tm.tmHeight;
}

} // namespace vcl::win32
