// The screen over Xlib, on an Xvfb display of the test's own: the Qt flavour runs on its
// xcb platform here, not the offscreen one, so that the X server's pixels can be read.
#include "../Screen.h"

#include "vcl/Peer.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

pid_t g_server = 0;
int g_numberPipe = -1;

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        g_server = fork();
        ASSERT_GE(g_server, 0);
        if (g_server == 0) {
            // The server ends with the test, also when the test dies before TearDown.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(pipeFds[0]);
            std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // Xvfb writes the display number once it accepts connections.
        char number[16] = {};
        // -noreset: another program's client that comes and goes (a display probe) must
        // not reset the server, which would write the number again, to a closed pipe.
        ssize_t n = read(pipeFds[0], number, sizeof number - 1);
        g_numberPipe = pipeFds[0];
        ASSERT_GT(n, 0) << "Xvfb did not start";
        std::string display = ":" + std::string(number, std::size_t(n));
        while (!display.empty() && (display.back() == '\n' || display.back() == ' '))
            display.pop_back();
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    void TearDown() override
    {
        if (g_server > 0) {
            kill(g_server, SIGTERM);
            waitpid(g_server, nullptr, 0);
        }
        if (g_numberPipe >= 0)
            close(g_numberPipe);
    }
};

const auto* g_environment = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

} // namespace

ScreenPixels readScreen(const TRect& rect)
{
    ScreenPixels out;
    // A connection of our own: nothing of Qt's is read or flushed by reading.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return out;
    XImage* image = XGetImage(display, DefaultRootWindow(display), rect.Left, rect.Top, unsigned(rect.Width()),
                              unsigned(rect.Height()), AllPlanes, ZPixmap);
    if (image) {
        out.width = rect.Width();
        out.height = rect.Height();
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.rgb.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return out;
}

void clickOnScreen(int x, int y)
{
    // XTest, through xdotool: input as the X server makes it for a real mouse.
    std::string command = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "xdotool failed";
}

void askWindowToClose(std::uintptr_t formHandle)
{
    // As a window manager asks: WM_PROTOCOLS / WM_DELETE_WINDOW, sent to the window.
    auto* widget = reinterpret_cast<QWidget*>(formHandle);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(widget->winId());
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

bool answersTheWindowSystemWhileBusy(std::uintptr_t formHandle, const std::function<void()>& step)
{
    // As a window manager does: the ping goes to the window, the answer comes back to the
    // root window, sent to whoever watches its structure, as this connection does.
    auto* widget = reinterpret_cast<QWidget*>(formHandle);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window root = DefaultRootWindow(display);
    Window window = Window(widget->winId());
    XSelectInput(display, root, StructureNotifyMask);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = long(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the work
        step();
    }
    XSync(display, False);
    bool answered = false;
    while (XPending(display)) {
        XEvent got;
        XNextEvent(display, &got);
        answered = answered
                   || (got.type == ClientMessage && got.xclient.message_type == protocols
                       && Atom(got.xclient.data.l[0]) == ping && Window(got.xclient.data.l[2]) == window);
    }
    XCloseDisplay(display);
    return answered;
}

double screenScale()
{
    return vcl::backend().pixelsPerInch() / 96.0;
}
