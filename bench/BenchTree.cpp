#include "BenchTree.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names the sweep takes, over several rows of the table, both kinds.
const char* const MatchingNames[] = {"%d.bak", "~%d.TMP", "%d.old", "readme.%d", "Setup%d.$$$", "%d.swp", "file_id%d.diz"};
// Names that come close but no category takes.
const char* const OtherNames[] = {"%d.dat", "photo%d.jpeg", "%d.tar.bak", "lib%d.so.1", "%d", "win386.swp%d", "%d.tmpl"};

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error("bench tree: " + what);
}

} // namespace

BenchTreeCounts makeBenchTree(const std::string& root, const BenchTreeShape& shape)
{
    BenchTreeCounts counts;
    int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(rootFd >= 0, "open root");
    const int perTop = 50;
    const int tops = (shape.directories + perTop - 1) / perTop;
    const int leaves = shape.directories - tops;
    const int perDirectory = shape.files / shape.directories;
    int remainder = shape.files % shape.directories;
    int serial = 0;
    char name[64];

    auto fill = [&](int dirFd) {
        int n = perDirectory + (remainder > 0 ? 1 : 0);
        if (remainder > 0)
            --remainder;
        for (int i = 0; i < n; ++i, ++serial) {
            bool matches = shape.matchEvery > 0 && serial % shape.matchEvery == 0;
            const char* pattern = matches ? MatchingNames[serial % std::size(MatchingNames)]
                                          : OtherNames[serial % std::size(OtherNames)];
            std::snprintf(name, sizeof name, pattern, serial);
            int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            check(fd >= 0, std::string("create ") + name);
            if (matches)
                check(::write(fd, name, 16) == 16, "write");
            ::close(fd);
            ++counts.files;
            counts.matching += matches;
        }
    };

    int made = 0;
    for (int t = 0; t < tops; ++t) {
        std::snprintf(name, sizeof name, "top%03d", t);
        check(::mkdirat(rootFd, name, 0755) == 0, "mkdir top");
        int topFd = ::openat(rootFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        check(topFd >= 0, "open top");
        ++made;
        fill(topFd);
        for (int l = 0; l < perTop - 1 && made < tops + leaves && made < shape.directories; ++l) {
            std::snprintf(name, sizeof name, "dir%05d", made);
            check(::mkdirat(topFd, name, 0755) == 0, "mkdir leaf");
            int leafFd = ::openat(topFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            check(leafFd >= 0, "open leaf");
            ++made;
            fill(leafFd);
            ::close(leafFd);
        }
        ::close(topFd);
    }
    ::close(rootFd);
    return counts;
}
