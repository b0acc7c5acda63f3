/*
 * Reads a window's transient-for and window-type properties over a short-lived Xlib connection and
 * returns them as plain numbers and strings; with no display, or for a property the window lacks,
 * the field keeps its default.
 */
#include "XHints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

XHints readXHints(std::uint64_t windowId)
{
    XHints hints;
    // A connection of our own, as a window manager has.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return hints;
    Window window = Window(windowId);
    Window transientFor = 0;
    if (XGetTransientForHint(display, window, &transientFor))
        hints.transientFor = transientFor;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for 16 items at most; Xlib hands format-32 items back as longs, which is why the bytes
    // are read as an Atom array.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM,
                           &type, &format, &count, &after, &data)
            == Success
        && data) {
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, reinterpret_cast<Atom*>(data)[i]);
            hints.types.emplace_back(name);
            XFree(name);
        }
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return hints;
}
