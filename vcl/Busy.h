#pragma once
// Busy sections: the program works without running its event loop. Meanwhile no click,
// key, close request or other request of the user or of the system acts: input stays in
// the system's queue, and what the system hands over regardless (a close request sent by
// another program, the session's query) is held and acted on, in order, when the last
// section ends. The session's query is answered "may end" at once, and the main form's
// OnCloseQuery runs after the section: a handler must not run in the middle of the work,
// and the system wants its answer now (Win32 asks with a message that must be answered
// before it returns). TApplication offers these as its own methods.
#include <functional>
#include <memory>

namespace vcl {

bool busy();
void beginBusy();
void endBusy();
// Called now and then from busy work: the windows repaint what changed, and the system
// sees the program alive (no "not responding" ghost, the window manager's ping answered),
// but no input of the user is handled. Acts as a busy section of its own. Cheap to call
// often: it looks at the queue at most every 25 ms.
void keepAlive();
// Whether a keepAlive now would look at the queue (and so let the windows paint).
bool keepAliveLooks();
// Runs `action` now, or, while busy, once the last busy section ends (and only if `alive`
// has not expired by then).
void whenNotBusy(std::weak_ptr<void> alive, std::function<void()> action);

} // namespace vcl

// A busy section, from construction to destruction: vcl::beginBusy and endBusy.
class TBusySection {
public:
    TBusySection();
    ~TBusySection();
    TBusySection(const TBusySection&) = delete;
    TBusySection& operator=(const TBusySection&) = delete;
};
