#pragma once
// Small value types shared by the whole class library: rectangles, colours, events.
#include <cstdint>
#include <functional>
#include <string>

class TObject;

struct TPoint {
    int X = 0;
    int Y = 0;
};

// Left/top inclusive, right/bottom exclusive, as the platform's RECT.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}

struct TSize {
    int cx = 0;
    int cy = 0;
};

// 0x00BBGGRR for a plain colour; with the top bit set, a system colour that the back end
// resolves at drawing time (so a theme change is followed).
using TColor = std::uint32_t;

constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17; // the text of a disabled control
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clDefault = 0x20000000u; // "whatever the native widget uses"

inline bool IsSystemColor(TColor c)
{
    return (c & clSystemColor) != 0;
}
inline TColor RGBColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Mouse cursors, with the platform's values. crDefault: what the control's class shows.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;

// What a form does once it may close (OnClose may change it): stay, or hide.
enum TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Keys as the platform's virtual-key codes (VK_RETURN 13, VK_ESCAPE 27, 'A'..'Z', ...).
// A handler that sets Key to 0 keeps the key from the control.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
// The character typed (Key: UTF-8 of one character); set it empty to drop it.
using TKeyPressEvent = std::function<void(TObject* Sender, std::string& Key)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Answers of modal forms and message boxes; the values match the platform's IDOK.. codes.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
