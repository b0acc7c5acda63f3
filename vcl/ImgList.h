#pragma once
// Image lists: here only ever bound to a system icon list (platform/SystemImageList.h),
// which belongs to the system. Such a list is never destroyed by us, whatever ShareImages
// says: the shell hands out one list per process, and destroying it breaks every icon of
// the process.
#include "platform/SystemImageList.h"
#include "vcl/Classes.h"
#include "vcl/Graphics.h"

enum class TDrawingStyle { dsNormal, dsTransparent };

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner, int width = 16, int height = 16);
    ~TImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int width, int height);
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle style) { FDrawingStyle = style; }
    bool ShareImages() const { return FShareImages; }
    void SetShareImages(bool share) { FShareImages = share; }

    platform::SystemImageListHandle Handle() const { return FHandle; }
    // Binds to a system list; Width and Height follow the list's own icon size when the
    // system reports one.
    void SetHandle(platform::SystemImageListHandle handle);
    int Count() const;
    // Draws image `index` at x, y; nothing for an index outside the list.
    void Draw(TCanvas* canvas, int x, int y, int index) const;

private:
    int FWidth;
    int FHeight;
    TDrawingStyle FDrawingStyle = TDrawingStyle::dsNormal;
    bool FShareImages = false;
    platform::SystemImageListHandle FHandle = 0;
};
