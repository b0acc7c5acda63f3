#include "vcl/win32/Bevels.h"

namespace vcl::win32 {

void drawBevel(HDC dc, RECT& rect, BevelCut cut)
{
    if (cut == BevelCut::None)
        return;
    // BDR_RAISEDINNER: highlight top-left, shadow bottom-right (COLOR_BTNHIGHLIGHT and
    // COLOR_BTNSHADOW), the pair the platform's panels use for a one-pixel bevel.
    DrawEdge(dc, &rect, cut == BevelCut::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

} // namespace vcl::win32
