/*
 * Runs callbacks behind a catch-all and passes an escaping exception to one shared handler, if
 * set.
 */
#include "vcl/Guarded.h"

namespace {

void (*s_handler)() = nullptr;

} // namespace

bool vclGuarded(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        if (s_handler)
            s_handler();
        return false;
    }
}

void vcl::setGuardHandler(void (*handler)())
{
    s_handler = handler;
}
