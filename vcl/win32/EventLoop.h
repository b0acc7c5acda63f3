#pragma once
// The event loop: one message at a time, keyboard navigation through IsDialogMessageW on
// our forms (Tab, Shift+Tab, arrow keys in groups, Alt+letter mnemonics, Enter, Escape).
#include "vcl/Peer.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace vcl::win32 {

// Translates and dispatches one message.
void dispatchMessage(MSG& message);
// Handles every message already waiting, then returns (Application.ProcessMessages).
// Returns false when WM_QUIT was seen (it is posted again for the outer loop).
bool processMessages();
// Paints what waits to be painted and lets the system see the thread alive, taking
// nothing but paint messages out of the queue (input waits for the event loop).
void keepAlive();
// Waits for and handles messages until `done` holds, or WM_QUIT arrives (false; WM_QUIT is
// posted again so that an outer loop ends too).
bool runUntil(const std::function<bool()>& done);
// One loop level over runUntil: Application::Run and each ShowModal.
std::unique_ptr<EventLoopPeer> makeEventLoop();

} // namespace vcl::win32
