#pragma once
// Event handlers run guarded: an exception that leaves one goes to the application's error
// box, and the program goes on.
#include <functional>

// Runs fn; an exception that leaves it goes to the application's error box.
// Returns false when one did.
bool vclGuarded(const std::function<void()>& fn);

namespace vcl {

// What shows the exception being handled (called inside a catch block). The application
// object sets it when it is made, so that the controls need not know it.
void setGuardHandler(void (*handler)());

} // namespace vcl
