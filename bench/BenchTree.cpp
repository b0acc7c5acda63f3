#include "BenchTree.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Categories.h"

namespace {

// Names the sweep takes, over several rows of the table, both kinds; some with a second
// dot that only the first-dot rule places right.
const char* const MatchingNames[] = {"%d.bak",      "~%d.TMP",          "%d.old",     "readme.%d",
                                     "Setup%d.$$$", "%d.swp",           "file_id%d.diz", "READ.%d.ME",
                                     "%d.Bk~",      "lisezmoi.%d.txt"};
// Names that come close but no category takes: the extension is all after the first dot.
const char* const OtherNames[] = {"%d.dat",  "photo%d.jpeg", "%d.tar.bak", "lib%d.so.1", "%d",
                                  "win386.swp%d", "%d.tmpl", "%d.old.txt", "readme%d", "x%d.readme",
                                  "%d.bak~"};
// Spared by name in every directory, in a slot that does not match.
const char* const SparedSwap = "WIN386.SWP";

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error("bench tree: " + what);
}

struct AllSelected : engine::CategorySelection {
    bool isSelected(int) const override { return true; }
};

bool ruleTakes(const std::string& name)
{
    engine::NameParts parts;
    if (!engine::cutName(name, parts))
        return false;
    std::string lowered(name.size(), '\0');
    engine::lowerAscii(name, lowered.data());
    std::string_view all(lowered);
    return engine::check(all.substr(parts.base.size() + 1), all.substr(0, parts.base.size()), AllSelected());
}

enum class Mode { Make, Restore, Remove };

BenchTreeCounts generate(const std::string& root, const BenchTreeShape& shape, Mode mode)
{
    BenchTreeCounts counts;
    int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(rootFd >= 0, "open root");
    const int perTop = 50;
    const int tops = (shape.directories + perTop - 1) / perTop;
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
            if (matches)
                std::snprintf(name, sizeof name, MatchingNames[(serial / 10) % std::size(MatchingNames)], serial);
            else if (i == 1)
                std::snprintf(name, sizeof name, "%s", SparedSwap);
            else
                std::snprintf(name, sizeof name, OtherNames[serial % std::size(OtherNames)], serial);
            ++counts.files;
            if (mode == Mode::Remove) {
                check(::unlinkat(dirFd, name, 0) == 0, std::string("remove ") + name);
                continue;
            }
            if (mode == Mode::Make) {
                check(ruleTakes(name) == matches, std::string("the rule disagrees on ") + name);
            } else if (!matches) {
                continue;
            }
            int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            check(fd >= 0, std::string(mode == Mode::Make ? "create " : "still there: ") + name);
            if (matches)
                check(::write(fd, name, BenchMatchingFileSize) == BenchMatchingFileSize, "write");
            ::close(fd);
            counts.matching += matches;
        }
    };
    auto directory = [&](int parentFd, const char* dirName) {
        if (mode == Mode::Make)
            check(::mkdirat(parentFd, dirName, 0755) == 0, std::string("mkdir ") + dirName);
        int fd = ::openat(parentFd, dirName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        check(fd >= 0, std::string("open ") + dirName);
        return fd;
    };

    int made = 0;
    char topName[32], leafName[32];
    for (int t = 0; t < tops; ++t) {
        std::snprintf(topName, sizeof topName, "top%03d", t);
        int topFd = directory(rootFd, topName);
        ++made;
        fill(topFd);
        for (int l = 0; l < perTop - 1 && made < shape.directories; ++l) {
            std::snprintf(leafName, sizeof leafName, "dir%05d", made);
            int leafFd = directory(topFd, leafName);
            ++made;
            fill(leafFd);
            ::close(leafFd);
            if (mode == Mode::Remove)
                check(::unlinkat(topFd, leafName, AT_REMOVEDIR) == 0, std::string("remove ") + leafName);
        }
        ::close(topFd);
        if (mode == Mode::Remove)
            check(::unlinkat(rootFd, topName, AT_REMOVEDIR) == 0, std::string("remove ") + topName);
    }
    ::close(rootFd);
    counts.matchingBytes = counts.matching * BenchMatchingFileSize;
    return counts;
}

} // namespace

BenchTreeCounts makeBenchTree(const std::string& root, const BenchTreeShape& shape)
{
    return generate(root, shape, Mode::Make);
}

void removeBenchTree(const std::string& root, const BenchTreeShape& shape)
{
    generate(root, shape, Mode::Remove);
}

std::int64_t restoreBenchTree(const std::string& root, const BenchTreeShape& shape)
{
    return generate(root, shape, Mode::Restore).matching;
}
