#include "SampleWindows.h"

// Under wine the picture is taken of the X window from outside (tools/screenshot).
bool grabWindowToPng(TCustomForm&, const std::string&)
{
    return false;
}

bool grabNextBoxToPng(const std::string&)
{
    return false;
}
