// The sweep against the limit (a bare walker of ours) and against find(1), side by side
// in one run, on generated trees in temporary folders of its own, on each file system it
// is given; optionally the Windows flavour's engine under wine against the same limit.
// Only trees made here are ever swept: every tool's root is checked against the live
// temporary folders first. Prints one table of ratios, each taken within one round.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BareWalk.h"
#include "BenchTree.h"
#include "TempTree.h"
#include "BenchFolder.h"
#include "engine/Sweep.h"

#include <thread>

// Every heap allocation of the process is counted, so that the sweep's own per removed
// file can be read off a round.
static std::atomic<long long> g_allocations{0};

// The replaced operator new takes its memory from malloc, so free is its match; GCC sees
// only the operator's usual pairing and warns where it inlines a delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void* operator new[](std::size_t n)
{
    return operator new(n);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Thrown to main, so that the temporary folders go on the way out.
struct Failure {
    std::string what;
};

[[noreturn]] void fail(const std::string& what)
{
    throw Failure{what};
}

// A tree to sweep must be the root of a live temporary folder of ours, or inside one.
const TempTree* g_folder = nullptr;
void guard(const std::string& root)
{
    if (!g_folder || !isLiveTempRoot(g_folder->root())
        || root.compare(0, g_folder->root().size(), g_folder->root()) != 0)
        fail("refused to sweep " + root + ": not a temporary folder of this benchmark");
}

// --- the tools --------------------------------------------------------------------

struct AllSelected : engine::CategorySelection {
    bool isSelected(int) const override { return true; }
};

// Drops everything, as an output with nothing to show would.
struct Discard : engine::SweepOutputs {
    void addReportLine(const std::string&) override {}
    void setReportStatus(const std::string&) override {}
    void showProgress(const std::string&) override {}
};

struct Outcome {
    double seconds = 0;
    std::int64_t removed = -1; // -1: the tool does not say
    std::int64_t bytes = -1;
    long long allocations = 0;
};

Outcome runEngineWith(const std::string& root, std::size_t threads)
{
    guard(root);
    AllSelected selection;
    Discard outputs;
    engine::RunTotals totals;
    engine::Sweep sweep(selection, outputs, totals);
    sweep.setThreads(threads);
    long long before = g_allocations.load();
    auto start = Clock::now();
    sweep.scan(root);
    Outcome o;
    o.seconds = secondsSince(start);
    o.allocations = g_allocations.load() - before;
    o.removed = totals.DeletedCount;
    o.bytes = totals.DeletedBytes;
    return o;
}

// The single thread's sweep, as the rows of before measure it.
Outcome runEngine(const std::string& root)
{
    return runEngineWith(root, 1);
}

Outcome runBare(const std::string& root, BareMode mode)
{
    guard(root);
    auto start = Clock::now();
    BareResult r = bareWalk(root, mode);
    Outcome o;
    o.seconds = secondsSince(start);
    o.removed = mode == BareMode::Walk ? 0 : r.matched;
    if (mode == BareMode::RemoveWithSize)
        o.bytes = r.bytes;
    return o;
}

// find with an expression that takes exactly what the sweep takes. The first-dot rule:
// the extension is everything after the first dot, so "*.bak" alone would also take
// "1.tar.bak"; "! -iname '*.*.bak'" drops every name with a dot before that one. A base
// name holds no dot, so "read.*" already means "the first dot follows 'read'". Case-blind
// over A to Z only, as the sweep: the C locale.
std::vector<std::string> findArguments(const std::string& root, bool remove)
{
    std::vector<std::string> a{"find", root, "-xdev", "(", "-type", "f", "-o", "-type", "l", ")", "("};
    const char* extensions[] = {"bak", "bkp", "bk~", "old", "tmp", "$$$", "txt", "nfo", "diz", "me", "moi", "swp"};
    bool first = true;
    for (const char* e : extensions) {
        if (!first)
            a.push_back("-o");
        first = false;
        a.insert(a.end(), {"(", "-iname", std::string("*.") + e, "!", "-iname", std::string("*.*.") + e});
        if (std::string(e) == "swp")
            a.insert(a.end(), {"!", "-iname", "win386.swp"});
        a.push_back(")");
    }
    for (const char* b : {"read", "readme", "lisez", "lisezmoi"})
        a.insert(a.end(), {"-o", "-iname", std::string(b) + ".*"});
    a.push_back(")");
    a.push_back(remove ? "-delete" : "-print");
    return a;
}

std::string findExpressionText()
{
    std::string text;
    for (const std::string& arg : findArguments("ROOT", true)) {
        bool plain = arg.find_first_of("*$~()!") == std::string::npos;
        text += (text.empty() ? "" : " ") + (plain ? arg : "'" + arg + "'");
    }
    return text;
}

// Runs find with its standard output to `out` (a file name), returns its time.
Outcome runFind(const std::string& root, bool remove, const char* out = "/dev/null")
{
    guard(root);
    std::vector<std::string> args = findArguments(root, remove);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout); // or the child would write our buffered lines once more
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::dup2(fd, 1) < 0)
            _exit(126);
        ::setenv("LC_ALL", "C", 1);
        execvp("find", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o;
    o.seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("find failed on " + root);
    return o;
}

std::string readCommand(const std::string& command)
{
    std::fflush(stdout);
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        if (::pclose(p) != 0)
            fail("failed: " + command);
    } else {
        fail("cannot run: " + command);
    }
    return out;
}

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The Windows flavour's engine under wine: engine_bench.exe sweeps a tree below a folder
// that this run made, shown to it by a token file inside (it refuses any other), and
// times itself, so wine's start is left out.
struct Wine {
    std::string wrapper, exe;
    std::string token;

    std::string windowsPath(const std::string& unixPath) const
    {
        std::string w = readCommand(quoted(wrapper) + " winepath -w " + quoted(unixPath) + " 2>/dev/null");
        while (!w.empty() && (w.back() == '\n' || w.back() == '\r'))
            w.pop_back();
        return w;
    }

    Outcome run(const std::string& folder, const std::string& windowsFolder, bool remove) const
    {
        guard(folder);
        std::string out = readCommand(quoted(wrapper) + " " + quoted(exe) + " " + quoted(windowsFolder) + " " + token
                                      + (remove ? " sweep" : " walk") + " </dev/null 2>/dev/null");
        Outcome o;
        long long removed = 0, bytes = 0;
        if (std::sscanf(out.c_str(), "%lf %lld %lld", &o.seconds, &removed, &bytes) != 3)
            fail("engine_bench.exe said: " + out);
        o.removed = removed;
        o.bytes = bytes;
        return o;
    }
};

// --- rounds and the table -----------------------------------------------------------

struct Row {
    std::string place, work, ratio, numerator, denominator;
    std::vector<double> top, bottom; // seconds, one of each per round
};
std::vector<Row> g_rows;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string thousands(std::int64_t n)
{
    std::string digits = std::to_string(n), s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            s += ',';
        s += digits[i];
    }
    return s;
}

std::string fileSystemOf(const std::string& dir)
{
    char resolved[4096];
    if (!::realpath(dir.c_str(), resolved))
        return "?";
    std::string path = resolved;
    std::ifstream in("/proc/self/mountinfo");
    std::string line, best, type;
    while (std::getline(in, line)) {
        // id parent dev root mountpoint options ... - type source superoptions
        std::vector<std::string> f;
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t end = line.find(' ', at);
            f.push_back(line.substr(at, end - at));
            at = end == std::string::npos ? line.size() : end + 1;
        }
        auto dash = std::find(f.begin(), f.end(), "-");
        if (f.size() < 5 || dash == f.end() || dash + 1 == f.end())
            continue;
        const std::string& mount = f[4];
        bool under = path == mount || mount == "/"
                     || (path.compare(0, mount.size(), mount) == 0 && path[mount.size()] == '/');
        if (under && mount.size() >= best.size()) {
            best = mount;
            type = *(dash + 1);
        }
    }
    return type.empty() ? "?" : type;
}

struct Place {
    std::string dir, label;
};

struct Options {
    int rounds = 5;
    std::vector<Place> places;
    std::vector<int> sizes{200000, 1000000};
    Wine wine;
    bool useWine = false;
    std::string profile;     // walk or sweep: the engine alone; parallel: the rows of the threads
    std::size_t threads = 0; // for those rows: 0 is one per core up to the engine's bound
    std::string only;        // and only the trees whose label begins so
};

// After a tool's round on a 10 % tree: nothing matching is left, every other file is, and
// the tool's own count (where it gives one) is the tree's; then the matching files go
// back, each of them missing until then.
void checkAndRestore(const std::string& root, const BenchTreeShape& shape, const BenchTreeCounts& counts,
                     const Outcome& o, const char* tool)
{
    // A tool that gives its count removed exactly the matching files when it says as many
    // and each of them was missing; of one that does not, the rest of the tree is counted.
    BareResult left;
    if (o.removed < 0)
        left = bareWalk(root, BareMode::Walk);
    else
        left.files = counts.files - o.removed;
    std::int64_t made = restoreBenchTree(root, shape);
    bool ok = left.matched == 0 && left.files == counts.files - counts.matching && made == counts.matching
              && (o.bytes < 0 || o.bytes == counts.matchingBytes);
    if (!ok)
        fail(std::string(tool) + " removed the wrong files: " + thousands(counts.files - left.files) + " gone, "
             + thousands(left.matched) + " matching left, said " + std::to_string(o.removed) + " removed, "
             + std::to_string(o.bytes) + " bytes; the tree has " + thousands(counts.matching) + " matching");
}

struct Tool {
    const char* name;
    std::function<Outcome(const std::string&)> run;
};

// Each round runs every tool once, in an order that turns by one each round.
std::vector<std::vector<Outcome>> rounds(int n, const std::vector<Tool>& tools, const std::string& root,
                                         const std::function<void(const Outcome&, const char*)>& after)
{
    std::vector<std::vector<Outcome>> results(tools.size());
    for (int r = 0; r < n; ++r)
        for (std::size_t k = 0; k < tools.size(); ++k) {
            std::size_t t = (k + static_cast<std::size_t>(r)) % tools.size();
            Outcome o = tools[t].run(root);
            if (after)
                after(o, tools[t].name);
            results[t].push_back(o);
        }
    return results;
}

std::vector<double> seconds(const std::vector<Outcome>& v)
{
    std::vector<double> s;
    for (const Outcome& o : v)
        s.push_back(o.seconds);
    return s;
}

void addRow(const std::string& place, const std::string& work, const std::string& ratio, const std::string& top,
            const std::string& bottom, const std::vector<Outcome>& a, const std::vector<Outcome>& b)
{
    g_rows.push_back({place, work, ratio, top, bottom, seconds(a), seconds(b)});
}

struct PerEntry {
    std::string place;
    int files;
    double engineWalk, bareWalk, engineSweep, bareSweep; // medians, seconds
};
std::vector<PerEntry> g_perEntry;
std::vector<std::string> g_notes;

void benchPlace(const Options& opt, const Place& place, int files)
{
    BenchTreeShape shape;
    shape.files = files;
    shape.directories = files / 100;
    std::string where = place.label + ", " + thousands(files);
    PerEntry per{place.label, files, 0, 0, 0, 0};

    {
        auto owned = folderIn(place.dir);
        TempTree& folder = *owned;
        g_folder = &folder;
        auto start = Clock::now();
        BenchTreeCounts counts = makeBenchTree(folder.root(), shape);
        std::fprintf(stderr, "  %s: walk tree made in %.1f s\n", where.c_str(), secondsSince(start));
        std::vector<Tool> tools{
            {"bare walk", [](const std::string& r) { return runBare(r, BareMode::Walk); }},
            {"engine", runEngine},
            {"find", [](const std::string& r) { return runFind(r, false); }},
        };
        auto check = [&](const Outcome& o, const char* tool) {
            if (o.removed > 0)
                fail(std::string(tool) + " removed files from a tree with none matching");
        };
        auto res = rounds(opt.rounds, tools, folder.root(), check);
        addRow(where, "walk, nothing matching", "engine / bare", "engine", "bare", res[1], res[0]);
        addRow(where, "walk, nothing matching", "find / bare", "find", "bare", res[2], res[0]);
        long long allocs = res[1].back().allocations;
        g_notes.push_back(where + ": the walk allocates " + std::to_string(allocs) + " times over "
                          + thousands(shape.directories) + " directories and " + thousands(counts.files) + " files");
        per.engineWalk = median(seconds(res[1]));
        per.bareWalk = median(seconds(res[0]));
        removeBenchTree(folder.root(), shape);
        g_folder = nullptr;
    }
    {
        auto owned = folderIn(place.dir);
        TempTree& folder = *owned;
        g_folder = &folder;
        shape.matchEvery = 10;
        auto start = Clock::now();
        BenchTreeCounts counts = makeBenchTree(folder.root(), shape);
        std::fprintf(stderr, "  %s: 10 %% tree made in %.1f s\n", where.c_str(), secondsSince(start));
        // find's expression, shown once to take exactly the tree's matching files.
        std::string listing = folder.root() + "find-listing";
        runFind(folder.root(), false, listing.c_str());
        std::int64_t listed = 0;
        {
            std::ifstream in(listing);
            std::string line;
            while (std::getline(in, line))
                ++listed;
        }
        ::unlink(listing.c_str());
        if (listed != counts.matching)
            fail("find's expression lists " + thousands(listed) + " files, the tree has " + thousands(counts.matching)
                 + " matching");
        // What the size costs is seen on the small tree; the large one spares that round.
        bool withoutSizes = files == opt.sizes.front();
        std::vector<Tool> tools{
            {"bare with sizes", [](const std::string& r) { return runBare(r, BareMode::RemoveWithSize); }},
            {"engine", runEngine},
            {"find", [](const std::string& r) { return runFind(r, true); }},
        };
        if (withoutSizes)
            tools.push_back({"bare", [](const std::string& r) { return runBare(r, BareMode::Remove); }});
        auto after = [&](const Outcome& o, const char* tool) {
            checkAndRestore(folder.root(), shape, counts, o, tool);
        };
        auto res = rounds(opt.rounds, tools, folder.root(), after);
        std::string work = "sweep, 10 % removed";
        addRow(where, work, "engine / bare with sizes", "engine", "bare+size", res[1], res[0]);
        if (withoutSizes) {
            addRow(where, work, "engine / bare", "engine", "bare", res[1], res[3]);
            addRow(where, work, "bare with sizes / bare", "bare+size", "bare", res[0], res[3]);
        }
        addRow(where, work, "find / bare with sizes", "find", "bare+size", res[2], res[0]);
        double perRemoved = static_cast<double>(res[1].back().allocations) / static_cast<double>(counts.matching);
        char text[160];
        std::snprintf(text, sizeof text, "%s: the sweep allocates %.2f times per removed file (%s removed)",
                      where.c_str(), perRemoved, thousands(counts.matching).c_str());
        g_notes.push_back(text);
        per.engineSweep = median(seconds(res[1]));
        per.bareSweep = median(seconds(res[0]));
        removeBenchTree(folder.root(), shape);
        g_folder = nullptr;
    }
    g_perEntry.push_back(per);
}

// Wine tells a volume's serial number only for file systems it can name (not tmpfs), and
// the Win32 walk enters no directory whose volume it cannot tell: the disk, where given.
const Place& placeForWine(const Options& opt)
{
    for (const Place& place : opt.places)
        if (fileSystemOf(place.dir) != "tmpfs")
            return place;
    return opt.places.front();
}

void benchWine(const Options& opt, const Place& place)
{
    BenchTreeShape shape; // 200,000 files in 2,000 directories
    std::string where = place.label + ", " + thousands(shape.files);
    for (int removing = 0; removing < 2; ++removing) {
        auto owned = folderIn(place.dir);
        TempTree& folder = *owned;
        g_folder = &folder;
        std::string root = folder.root() + "tree/";
        folder.makeDir("tree");
        {
            std::ofstream token(folder.root() + "bench-token");
            token << opt.wine.token << '\n';
        }
        shape.matchEvery = removing ? 10 : 0;
        BenchTreeCounts counts = makeBenchTree(root, shape);
        std::string windowsFolder = opt.wine.windowsPath(folder.root());
        if (windowsFolder.empty())
            fail("wine has no path for " + folder.root());
        std::vector<Tool> tools{
            {"wine engine", [&](const std::string&) { return opt.wine.run(folder.root(), windowsFolder, removing); }},
            {"bare",
             [&](const std::string& r) { return runBare(r, removing ? BareMode::RemoveWithSize : BareMode::Walk); }},
        };
        auto after = [&](const Outcome& o, const char* tool) {
            if (removing)
                checkAndRestore(root, shape, counts, o, tool);
            else if (o.removed > 0)
                fail(std::string(tool) + " removed files from a tree with none matching");
        };
        auto res = rounds(opt.rounds, tools, root, after);
        if (removing)
            addRow(where, "sweep, 10 % removed", "Win32 engine under wine / bare with sizes", "wine", "bare+size",
                   res[0], res[1]);
        else
            addRow(where, "walk, nothing matching", "Win32 engine under wine / bare", "wine", "bare", res[0], res[1]);
        removeBenchTree(root, shape);
        g_folder = nullptr;
    }
}

std::string firstLine(const std::string& command)
{
    std::string out = readCommand(command + " 2>&1");
    return out.substr(0, out.find('\n'));
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

void printTable(const Options& opt, const std::string& loadBefore)
{
    struct utsname u;
    ::uname(&u);
    std::printf("Brushwick benchmark: %ld cores, load average %s at the start and %s at the end; %s %s;\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), loadBefore.c_str(), loadAverage().c_str(), u.sysname, u.release);
#ifndef BENCH_BUILD_TYPE
#define BENCH_BUILD_TYPE "unknown"
#endif
    std::printf("build %s; %s; %d rounds, each ratio taken within a round (tools in turn, order turning).\n",
                BENCH_BUILD_TYPE, firstLine("find --version").c_str(), opt.rounds);
    for (const Place& p : opt.places)
        std::printf("%-5s = %s (%s)\n", p.label.c_str(), fileSystemOf(p.dir).c_str(), p.dir.c_str());
    std::printf(
        "\n| where, files | work | ratio | median | min | max | median times |\n|---|---|---|---|---|---|---|\n");
    for (const Row& r : g_rows) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < r.top.size(); ++i)
            ratios.push_back(r.top[i] / r.bottom[i]);
        std::printf("| %s | %s | %s | %.3f | %.3f | %.3f | %s %.1f ms, %s %.1f ms |\n", r.place.c_str(), r.work.c_str(),
                    r.ratio.c_str(), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), r.numerator.c_str(), median(r.top) * 1000,
                    r.denominator.c_str(), median(r.bottom) * 1000);
    }
    std::printf("\nTime per entry, large tree against small (ratio of medians; 1.00 is flat):\n");
    for (const PerEntry& big : g_perEntry)
        for (const PerEntry& small : g_perEntry)
            if (big.place == small.place && big.files > small.files) {
                double k = static_cast<double>(big.files) / small.files;
                std::printf("  %-5s %s / %s: walk engine %.2f (%.0f ns per entry), bare %.2f; sweep engine %.2f, "
                            "bare with sizes %.2f\n",
                            big.place.c_str(), thousands(big.files).c_str(), thousands(small.files).c_str(),
                            big.engineWalk / small.engineWalk / k, big.engineWalk / big.files * 1e9,
                            big.bareWalk / small.bareWalk / k, big.engineSweep / small.engineSweep / k,
                            big.bareSweep / small.bareSweep / k);
            }
    std::printf("\nAllocations (counted by a replaced operator new):\n");
    for (const std::string& n : g_notes)
        std::printf("  %s\n", n.c_str());
    std::printf("\nfind's expression (C locale), shown to list exactly the tree's matching files:\n  %s\n",
                findExpressionText().c_str());
}

// Only the engine (or the bare walk), again and again on one tree, for a profiler to watch.
void profile(const Options& opt, const std::string& work)
{
    BenchTreeShape shape;
    shape.matchEvery = work == "sweep" ? 10 : 0;
    auto owned = folderIn(opt.places.front().dir);
    TempTree& folder = *owned;
    g_folder = &folder;
    BenchTreeCounts counts = makeBenchTree(folder.root(), shape);
    std::vector<double> times;
    for (int r = 0; r < opt.rounds; ++r) {
        Outcome o = work == "bare" ? runBare(folder.root(), BareMode::Walk) : runEngine(folder.root());
        times.push_back(o.seconds);
        if (shape.matchEvery)
            checkAndRestore(folder.root(), shape, counts, o, "engine");
        std::fprintf(stderr, "%.1f ms, %lld allocations\n", o.seconds * 1000, o.allocations);
    }
    std::printf("engine %s: median %.1f ms\n", work.c_str(), median(times) * 1000);
    g_folder = nullptr;
}

// A chain of `levels` nested directories, each holding `perLevel` files, every
// `matchEvery`-th of them one that the sweep takes (0: none): the deep tree (and, with one
// level, the single folder) that work sharing cannot split. Made relative to open
// directories, so no path limit.
struct ChainShape {
    int levels = 1;
    int perLevel = 0;
    int matchEvery = 0;
};

// Makes the files of a chain; with `onlyMatching`, only the matching ones, each of which
// must be missing (after a sweep). Gives how many it made.
std::int64_t fillChain(const std::string& root, const ChainShape& shape, bool onlyMatching)
{
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::int64_t made = 0;
    for (int level = 0; level < shape.levels && fd >= 0; ++level) {
        for (int i = 0; i < shape.perLevel; ++i) {
            bool matching = shape.matchEvery && i % shape.matchEvery == 0;
            if (onlyMatching && !matching)
                continue;
            std::string name = std::to_string(i) + (matching ? ".tmp" : ".dat");
            int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (file < 0)
                fail("cannot make " + name + " at level " + std::to_string(level));
            ::close(file);
            ++made;
        }
        if (level + 1 < shape.levels) {
            if (!onlyMatching)
                ::mkdirat(fd, "d", 0755);
            int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return made;
}

// The sweep on worker threads (as many cores as there are, up to the engine's bound)
// against the single-thread bare walker, ratios within each round: a broad tree of a
// million files, a chain of 391 levels, and one folder. `threads` 0: that bound.
void parallelRows(const Options& opt, std::size_t threads)
{
    const std::size_t cores = std::thread::hardware_concurrency();
    if (!threads)
        threads = std::min<std::size_t>(cores, engine::Sweep::MaxThreads);
    struct Tree {
        const char* label;
        bool broad;
        BenchTreeShape bench;
        ChainShape chain;
    };
    const Tree trees[] = {
        {"broad", true, {1000000, 10000, 0}, {}},
        {"broad", true, {1000000, 10000, 10}, {}},
        {"deep chain, 391 levels", false, {}, {391, 2558, 0}},
        {"deep chain, 391 levels", false, {}, {391, 2558, 10}},
        {"one folder", false, {}, {1, 200000, 0}},
        {"one folder", false, {}, {1, 200000, 10}},
    };
    for (const Place& place : opt.places) {
        for (const Tree& tree : trees) {
            if (!opt.only.empty() && std::string(tree.label).rfind(opt.only, 0) != 0)
                continue;
            const int every = tree.broad ? tree.bench.matchEvery : tree.chain.matchEvery;
            auto owned = folderIn(place.dir);
            TempTree& folder = *owned;
            g_folder = &folder;
            BenchTreeCounts counts;
            if (tree.broad) {
                counts = makeBenchTree(folder.root(), tree.bench);
            } else {
                counts.files = fillChain(folder.root(), tree.chain, false);
                counts.matching = every ? (counts.files / tree.chain.perLevel)
                                              * ((tree.chain.perLevel + every - 1) / every)
                                        : 0;
            }
            auto check = [&](const Outcome& o, const char* tool) {
                if (!every)
                    return;
                if (tree.broad) {
                    checkAndRestore(folder.root(), tree.bench, counts, o, tool);
                    return;
                }
                if (o.removed != counts.matching || fillChain(folder.root(), tree.chain, true) != counts.matching)
                    fail(std::string(tool) + " removed the wrong files of the chain");
            };
            // In an order that turns, as every other row: no tool always follows the same one.
            const std::vector<Tool> tools = {
                {"bare",
                 [&](const std::string& r) { return runBare(r, every ? BareMode::RemoveWithSize : BareMode::Walk); }},
                {"engine", runEngine},
                {"engine on threads", [&](const std::string& r) { return runEngineWith(r, threads); }},
            };
            const auto results = rounds(opt.rounds, tools, folder.root(), check);
            std::vector<double> spread, alone;
            for (int r = 0; r < opt.rounds; ++r) {
                spread.push_back(results[2][r].seconds / results[0][r].seconds);
                alone.push_back(results[1][r].seconds / results[0][r].seconds);
            }
            const std::vector<double> bareTimes = seconds(results[0]), aloneTimes = seconds(results[1]),
                                      spreadTimes = seconds(results[2]);
            const std::string where = place.label + ", " + tree.label + ", " + thousands(counts.files);
            const char* bareName = every ? "bare with sizes" : "bare";
            const char* work = every ? "sweep, 10 % removed" : "walk, nothing matching";
            auto row = [&](const std::string& ratio, std::vector<double> v, const std::string& times) {
                std::sort(v.begin(), v.end());
                std::printf("| %s | %s | %s | %.3f | %.3f | %.3f | %s |\n", where.c_str(), work, ratio.c_str(),
                            median(v), v.front(), v.back(), times.c_str());
            };
            char times[160];
            std::snprintf(times, sizeof times, "%zu threads %.1f ms, bare %.1f ms", threads, median(spreadTimes) * 1000,
                          median(bareTimes) * 1000);
            row(std::to_string(threads) + " threads / " + bareName, spread, times);
            std::snprintf(times, sizeof times, "one thread %.1f ms, bare %.1f ms", median(aloneTimes) * 1000,
                          median(bareTimes) * 1000);
            row(std::string("one thread / ") + bareName, alone, times);
            std::fflush(stdout);
            if (tree.broad)
                removeBenchTree(folder.root(), tree.bench);
            g_folder = nullptr;
        }
    }
    std::printf("cores %zu, threads %zu\n", cores, threads);
}

void usage()
{
    std::fprintf(stderr, "usage: sweep_bench [--rounds N] [--small] [--wine WRAPPER EXE] [--profile "
                         "walk|sweep|bare|parallel] [--threads N] [--only broad|deep|one] LABEL=DIR ...\n"
                         "  each LABEL=DIR is a file system to make the trees on, in a temporary folder below DIR\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            opt.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--profile" && i + 1 < argc)
            opt.profile = argv[++i];
        else if (a == "--threads" && i + 1 < argc)
            opt.threads = static_cast<std::size_t>(std::max(0, std::atoi(argv[++i])));
        else if (a == "--only" && i + 1 < argc)
            opt.only = argv[++i];
        else if (a == "--small")
            opt.sizes = {200000};
        else if (a == "--wine" && i + 2 < argc) {
            opt.wine.wrapper = argv[++i];
            opt.wine.exe = argv[++i];
            opt.useWine = true;
        } else if (a.find('=') != std::string::npos && a[0] != '-')
            opt.places.push_back({a.substr(a.find('=') + 1), a.substr(0, a.find('='))});
        else
            usage();
    }
    if (opt.places.empty())
        usage();
    std::random_device random;
    opt.wine.token = std::to_string(random()) + std::to_string(random());
    try {
        if (opt.profile == "parallel") {
            parallelRows(opt, opt.threads);
            return 0;
        }
        if (!opt.profile.empty()) {
            profile(opt, opt.profile);
            return 0;
        }
        std::string loadBefore = loadAverage();
        auto start = Clock::now();
        for (const Place& place : opt.places)
            for (int files : opt.sizes) {
                std::fprintf(stderr, "%.0f s: %s, %d files\n", secondsSince(start), place.label.c_str(), files);
                benchPlace(opt, place, files);
            }
        if (opt.useWine) {
            std::fprintf(stderr, "%.0f s: wine\n", secondsSince(start));
            benchWine(opt, placeForWine(opt));
        }
        std::fprintf(stderr, "%.0f s: done\n", secondsSince(start));
        printTable(opt, loadBefore);
    } catch (const Failure& f) {
        std::fprintf(stderr, "sweep_bench: %s\n", f.what.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sweep_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
