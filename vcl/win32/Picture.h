#pragma once
// A TPicture (32-bit straight-alpha pixels) as a premultiplied 32-bit DIB section, drawn
// with AlphaBlend so its transparent parts show the control's background.
#include "vcl/Graphics.h"
#include "vcl/Peer.h"

#include <windows.h>

namespace vcl::win32 {

class PictureBitmap : public PicturePeer {
public:
    PictureBitmap() = default;
    ~PictureBitmap() override;
    PictureBitmap(const PictureBitmap&) = delete;
    PictureBitmap& operator=(const PictureBitmap&) = delete;

    void assign(const TPicture& picture);
    bool empty() const { return m_bitmap == nullptr; }
    // The size it is drawn at: the picture's 1x size scaled to the system DPI. At a scale
    // of 1.5 or more the picture's 2x pixels are the source, where it has them.
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Drawn at x, y in device pixels, stretched to drawWidth x drawHeight.
    void draw(HDC dc, int x, int y, int drawWidth, int drawHeight) const;

private:
    void release();
    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
};

} // namespace vcl::win32
