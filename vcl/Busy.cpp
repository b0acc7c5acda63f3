#include "vcl/Busy.h"

#include "vcl/Guarded.h"
#include "vcl/Peer.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace vcl {

namespace {

struct BusyState {
    int depth = 0;
    std::optional<std::chrono::steady_clock::time_point> lastKeepAlive;
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> held;
};

BusyState& state()
{
    static BusyState instance;
    return instance;
}

} // namespace

bool busy()
{
    return state().depth > 0;
}

void beginBusy()
{
    ++state().depth;
}

void endBusy()
{
    BusyState& s = state();
    if (s.depth == 0 || --s.depth > 0)
        return;
    backend().busyEnded();
    // Held actions may hold more (a handler that opens a section of its own).
    while (!s.held.empty() && s.depth == 0) {
        auto held = std::move(s.held.front());
        s.held.erase(s.held.begin());
        if (!held.first.expired())
            vclGuarded(held.second);
    }
}

void keepAlive()
{
    // Called after every file of a sweep: a look at the queue costs a trip to the window
    // system (to wine's server), so it is made at most every 25 ms.
    if (!keepAliveLooks())
        return;
    state().lastKeepAlive = std::chrono::steady_clock::now();
    TBusySection busy;
    backend().keepAlive();
}

bool keepAliveLooks()
{
    const auto& last = state().lastKeepAlive;
    return !last || std::chrono::steady_clock::now() - *last >= std::chrono::milliseconds(25);
}

void whenNotBusy(std::weak_ptr<void> alive, std::function<void()> action)
{
    if (busy())
        state().held.emplace_back(std::move(alive), std::move(action));
    else if (!alive.expired())
        vclGuarded(action);
}

} // namespace vcl

TBusySection::TBusySection()
{
    vcl::beginBusy();
}

TBusySection::~TBusySection()
{
    vcl::endBusy();
}
