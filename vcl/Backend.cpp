#include "vcl/Peer.h"

#include <cstring>

namespace vcl {

Backend& backend()
{
    // Made on first use and kept to the end of the process, like the application object.
    static Backend* instance = createNativeBackend().release();
    return *instance;
}

int compareFoldedAscii(std::string_view a, std::string_view b)
{
    auto fold = [](unsigned char c) -> unsigned char {
        return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    };
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    // Report lines share long prefixes: skip equal 8-byte runs (equal bytes fold equal).
    std::size_t i = 0;
    while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0)
        i += 8;
    for (; i < n; ++i) {
        unsigned char x = fold(static_cast<unsigned char>(a[i]));
        unsigned char y = fold(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace vcl
