#pragma once
// Fonts, brushes, pictures and the canvas that owner-drawn controls paint on.
#include "vcl/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl { class CanvasPeer; }

// Font values as they cross to a back end. Height follows the platform: negative is the
// character height in pixels at 96 dpi ("MS Sans Serif" at -11 is 8 points), positive the
// cell height. Faces the system lacks are mapped by the back end to its nearest
// sans-serif or fixed-pitch face at the same pixel height.
struct TFontData {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TColor Color = clWindowText;
    bool operator==(const TFontData&) const = default;
};

enum TFontStyle { fsBold = 1 };

class TFont {
public:
    const std::string& Name() const { return FData.Name; }
    void SetName(const std::string& name);
    int Height() const { return FData.Height; }
    void SetHeight(int height);
    bool Bold() const { return FData.Bold; }
    void SetBold(bool bold);
    TColor Color() const { return FData.Color; }
    void SetColor(TColor color);

    void Assign(const TFont& other) { SetFontData(other.FData); }
    const TFontData& FontData() const { return FData; }
    void SetFontData(const TFontData& fontData);

    // Called after every change; the owning control pushes the font to its window.
    std::function<void()> OnChange;

private:
    void Changed();
    TFontData FData;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

private:
    TColor FColor = clWhite;
};

// A picture held as 32-bit pixels, 0xAARRGGBB (straight alpha), rows top to bottom.
// The artwork is generated into such arrays, so neither back end needs an image decoder.
class TPicture {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FPixels.empty(); }
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }
    void Assign(int width, int height, std::vector<std::uint32_t> pixels);
    void Clear() { Assign(0, 0, {}); }

    std::function<void()> OnChange;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
};

// Text drawing: the one form the program uses, one line, vertically centred, no "&" prefix
// processing (an ampersand is drawn like any other character).
enum TTextFormat : unsigned {
    tfLeft = 0,
    tfSingleLine = 1,
    tfVerticalCenter = 2,
    tfNoPrefix = 4,
    tfCenter = 8,
};

// Paints on a native surface that the back end hands over (an owner-draw callback) or
// measures on the screen (a canvas made without a surface). Coordinates are the surface's
// own pixels; fonts given at 96 dpi are scaled by the back end for that surface.
class TCanvas {
public:
    TCanvas();  // a measuring canvas on the screen
    explicit TCanvas(vcl::CanvasPeer* surface);
    ~TCanvas();

    TFont* Font() { return &FFont; }
    TBrush* Brush() { return &FBrush; }

    void FillRect(const TRect& rect);
    int TextHeight(const std::string& text);
    int TextWidth(const std::string& text);
    void DrawText(const std::string& text, const TRect& rect, unsigned format);
    void DrawFocusRect(const TRect& rect);

    vcl::CanvasPeer* Surface() const { return FSurface; }

private:
    std::unique_ptr<vcl::CanvasPeer> FOwnedSurface;
    vcl::CanvasPeer* FSurface = nullptr;
    TFont FFont;
    TBrush FBrush;
};
