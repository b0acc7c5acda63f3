/*
 * Declares the factory that hands the caller an event loop to own.
 */
#pragma once
#include "vcl/Peer.h"

#include <memory>

namespace vcl::win32 {

std::unique_ptr<EventLoopPeer> makeEventLoop();

} // namespace vcl::win32
