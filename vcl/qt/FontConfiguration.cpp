#include "vcl/qt/FontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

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

// A new thread starts on the core of the thread that made it, and the two then share that
// core until the scheduler's next balancing: a tick of 4 ms, most of the reading's time,
// with the window's thread held back. So the reader is sent to the other cores at once.
void keepOffThisCore(std::thread& thread)
{
    cpu_set_t allowed;
    int here = ::sched_getcpu();
    if (here < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(here, &allowed))
        return;
    CPU_CLR(here, &allowed);
    if (CPU_COUNT(&allowed) > 0)
        ::pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace

void startReadingFontConfiguration()
{
    Reader& r = reader();
    if (r.thread.joinable())
        return;
    try {
        r.thread = std::thread([] { FcInit(); });
        keepOffThisCore(r.thread);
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
