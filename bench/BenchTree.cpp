/*
 * Builds, restores and removes the benchmark's tree through one shared walk, so the three can't
 * drift apart in names or order. The public functions pass a mode to generate, which shares the
 * top folders out among threads; generateTop recomputes each name from the shape and the
 * directory's index, with nothing stored between calls. A tree must therefore be made first and
 * later restored or removed with the same shape. Any failed step throws, and the exception reaches
 * the caller once all threads have ended.
 */
#include "BenchTree.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>
#include <vector>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Categories.h"

namespace {

// Names the sweep takes, over several rows of the table, both kinds; some with a second
// dot that only the first-dot rule places right.
const char* const MatchingNames[] = {"%d.bak", "~%d.TMP",       "%d.old",     "readme.%d", "Setup%d.$$$",
                                     "%d.swp", "file_id%d.diz", "READ.%d.ME", "%d.Bk~",    "lisezmoi.%d.txt"};
// Names that come close but no category takes: the extension is all after the first dot.
const char* const OtherNames[] = {"%d.dat",  "photo%d.jpeg", "%d.tar.bak", "lib%d.so.1", "%d",     "win386.swp%d",
                                  "%d.tmpl", "%d.old.txt",   "readme%d",   "x%d.readme", "%d.bak~"};
constexpr int DirectoriesPerTop = 50;

// Spared by name in every directory, in a slot that does not match.
const char* const SparedSwap = "WIN386.SWP";

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error("bench tree: " + what);
}

// Turns every category on, so ruleTakes answers for the rule itself and not for a user's choice.
struct AllSelected : engine::CategorySelection {
    bool isSelected(int) const override { return true; }
};

bool ruleTakes(const std::string& name)
{
    engine::NameParts parts;
    if (!engine::cutName(name, parts))
        return false;
    // The parts were cut from the original name, but their lengths fit the lowered copy too, as it
    // has the same size. The + 1 below steps over the dot.
    std::string lowered(name.size(), '\0');
    engine::lowerAscii(name, lowered.data());
    std::string_view all(lowered);
    return engine::check(all.substr(parts.base.size() + 1), all.substr(0, parts.base.size()), AllSelected());
}

// Make creates every file, Restore only the matching ones, Remove unlinks them all.
enum class Mode { Make, Restore, Remove };

// One top folder and its leaves. Each directory's files and their serial numbers follow
// from its index alone, so the top folders can be made side by side.
BenchTreeCounts generateTop(int rootFd, const BenchTreeShape& shape, Mode mode, int top)
{
    BenchTreeCounts counts;
    const int perTop = DirectoriesPerTop;
    const int perDirectory = shape.files / shape.directories;
    const int remainder = shape.files % shape.directories;
    char name[64];

    auto fill = [&](int dirFd, int index) {
        int n = perDirectory + (index < remainder ? 1 : 0);
        // The first `remainder` directories hold one file more, and min() adds those already
        // handed out. With 10 files in 4 directories the counts are 3, 3, 2, 2 and the serials
        // start at 0, 3, 6, 8: no gap, no overlap.
        int serial = index * perDirectory + std::min(index, remainder);
        for (int i = 0; i < n; ++i, ++serial) {
            bool matches = shape.matchEvery > 0 && serial % shape.matchEvery == 0;
            // Divided by 10 so that matchEvery 10 still reaches every pattern: serials 0, 10, 20
            // take patterns 0, 1, 2, where a plain remainder by the ten patterns would give 0 each
            // time.
            if (matches)
                std::snprintf(name, sizeof name, MatchingNames[(serial / 10) % std::size(MatchingNames)], serial);
            else if (i == 1)
                std::snprintf(name, sizeof name, "%s", SparedSwap);
            else
                std::snprintf(name, sizeof name, OtherNames[serial % std::size(OtherNames)], serial);
            // Counted before the mode is looked at, so Restore counts the files it passes over as
            // well.
            ++counts.files;
            if (mode == Mode::Remove) {
                // A missing file fails here, so swept files must be restored before the tree is
                // removed.
                check(::unlinkat(dirFd, name, 0) == 0, std::string("remove ") + name);
                continue;
            }
            if (mode == Mode::Make)
                check(ruleTakes(name) == matches, std::string("the rule disagrees on ") + name);
            else if (!matches)
                continue;
            int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            check(fd >= 0, std::string(mode == Mode::Make ? "create " : "still there: ") + name);
            if (matches)
                check(::write(fd, name, BenchMatchingFileSize) == BenchMatchingFileSize, "write");
            ::close(fd);
            counts.matching += matches;
        }
    };
    // The caller owns the descriptor returned and closes it.
    auto directory = [&](int parentFd, const char* dirName) {
        if (mode == Mode::Make)
            check(::mkdirat(parentFd, dirName, 0755) == 0, std::string("mkdir ") + dirName);
        int fd = ::openat(parentFd, dirName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        check(fd >= 0, std::string("open ") + dirName);
        return fd;
    };

    char topName[32], leafName[32];
    std::snprintf(topName, sizeof topName, "top%03d", top);
    int topIndex = top * perTop;
    int topFd = directory(rootFd, topName);
    fill(topFd, topIndex);
    // The top folder is itself directory topIndex, so leaves start one later: top 2 holds the
    // files of index 100 and the leaves 101 to 149, or fewer at the end.
    for (int index = topIndex + 1; index < topIndex + perTop && index < shape.directories; ++index) {
        std::snprintf(leafName, sizeof leafName, "dir%05d", index);
        int leafFd = directory(topFd, leafName);
        fill(leafFd, index);
        ::close(leafFd);
        if (mode == Mode::Remove)
            check(::unlinkat(topFd, leafName, AT_REMOVEDIR) == 0, std::string("remove ") + leafName);
    }
    ::close(topFd);
    // Only an empty directory can be removed, hence files first, then leaves, then the top.
    if (mode == Mode::Remove)
        check(::unlinkat(rootFd, topName, AT_REMOVEDIR) == 0, std::string("remove ") + topName);
    return counts;
}

// Not timed: the top folders are shared out among a few threads.
BenchTreeCounts generate(const std::string& root, const BenchTreeShape& shape, Mode mode)
{
    int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(rootFd >= 0, "open root");
    // Rounded up: 120 directories need 3 tops, the last with 20.
    const int tops = (shape.directories + DirectoriesPerTop - 1) / DirectoriesPerTop;
    // hardware_concurrency may give 0 when unknown; the clamp still leaves one worker.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 6);
    std::vector<BenchTreeCounts> counts(static_cast<std::size_t>(workers));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(workers));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            try {
                // Worker w takes tops w, w + workers and so on, and writes only its own slots of
                // counts and failures, so no lock is needed.
                for (int t = w; t < tops; t += workers) {
                    BenchTreeCounts c = generateTop(rootFd, shape, mode, t);
                    counts[w].files += c.files;
                    counts[w].matching += c.matching;
                }
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is kept
                // until all are joined; the lowest worker's is then thrown.
                failures[w] = std::current_exception();
            }
        });
    for (std::thread& t : threads)
        t.join();
    ::close(rootFd);
    for (const std::exception_ptr& f : failures)
        if (f)
            std::rethrow_exception(f);
    BenchTreeCounts total;
    for (const BenchTreeCounts& c : counts) {
        total.files += c.files;
        total.matching += c.matching;
    }
    total.matchingBytes = total.matching * BenchMatchingFileSize;
    return total;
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
