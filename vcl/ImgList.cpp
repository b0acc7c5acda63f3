/*
 * Wraps a system icon list by its handle; without a handle it counts no images and draws nothing.
 */
#include "vcl/ImgList.h"

#include "vcl/Peer.h"

TImageList::TImageList(TComponent* AOwner, int width, int height)
    : TComponent(AOwner),
      FWidth(width),
      FHeight(height)
{
}

// The bound list is the system's: it is left alone (see the header).
TImageList::~TImageList() = default;

void TImageList::SetSize(int width, int height)
{
    FWidth = width;
    FHeight = height;
}

void TImageList::SetHandle(platform::SystemImageListHandle handle)
{
    FHandle = handle;
    if (!handle)
        return;
    TSize size = vcl::backend().imageListSize(handle);
    // A size with a zero or negative side is ignored, so the earlier Width and Height stay.
    if (size.cx > 0 && size.cy > 0) {
        FWidth = size.cx;
        FHeight = size.cy;
    }
}

int TImageList::Count() const
{
    return FHandle ? vcl::backend().imageListCount(FHandle) : 0;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    // Valid indexes run from 0 to Count() - 1: a list of 5 takes 0 to 4.
    if (!FHandle || !canvas || !canvas->Surface() || index < 0 || index >= Count())
        return;
    canvas->Surface()->drawSystemImage(FHandle, index, x, y, FDrawingStyle == TDrawingStyle::dsTransparent);
}
