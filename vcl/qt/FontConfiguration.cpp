#include "vcl/qt/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace vcl::qt {

namespace {

// Joined at the latest when the process ends: a thread still reading then would race the
// library's own end.
struct Reader {
    std::thread thread;
    ~Reader()
    {
        if (thread.joinable())
            thread.join();
    }
};

Reader& reader()
{
    static Reader instance;
    return instance;
}

} // namespace

void startReadingFontConfiguration()
{
    Reader& r = reader();
    if (r.thread.joinable())
        return;
    try {
        r.thread = std::thread([] { FcInit(); });
    } catch (...) {
        // No thread to spare: the font database reads it when first used, as it would.
    }
}

void awaitFontConfiguration()
{
    Reader& r = reader();
    if (r.thread.joinable())
        r.thread.join();
}

} // namespace vcl::qt
