// Placeholder start-up: the windows are not built yet, so nothing is swept.
#include <cstdio>

int main()
{
    std::puts("Brushwick 2.54: the windows are not built yet; this placeholder sweeps nothing.");
    return 0;
}
