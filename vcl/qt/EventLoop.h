#pragma once
// Back-end header: the event loop, over QEventLoop.
#include "vcl/Peer.h"

#include <functional>
#include <memory>

namespace vcl::qt {

// Handles every event already waiting, then returns (Application.ProcessMessages).
void processMessages();
// Paints what waits to be painted and answers the window system, leaving the user's input
// (and a close request from the window manager) queued for the event loop.
void keepAlive();
// After a busy section: wakes the loop for the input that keepAlive left queued.
void wakeForHeldInput();
// One loop level: Application::Run and each ShowModal. `endedByQt` runs when Qt itself
// ends the loop (QCoreApplication::exit), not a quit() of ours.
std::unique_ptr<EventLoopPeer> makeEventLoop(std::function<void()> endedByQt = {});

} // namespace vcl::qt
