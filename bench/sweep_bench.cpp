// Times the sweep against find(1) doing the same work, side by side, on generated trees
// in temporary folders of its own: a walk that matches nothing, and a sweep that
// removes a tenth of the files. Only trees made here are ever swept.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchTree.h"
#include "TempTree.h"
#include "engine/Sweep.h"

namespace {

struct AllSelected : engine::CategorySelection {
    bool isSelected(int) const override { return true; }
};

// Lines are built by the sweep as for the windows, then dropped.
struct Discard : engine::SweepOutputs {
    std::size_t lines = 0;
    void addReportLine(const std::string&) override { ++lines; }
    void setReportStatus(const std::string&) override {}
    void showProgress(const std::string&) override {}
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// find with the sixteen name tests, blind to case like the sweep.
std::vector<std::string> findArguments(const std::string& root, bool remove, bool nameTests = true)
{
    std::vector<std::string> args{"find", root, "-xdev", "-type", "f"};
    if (!nameTests)
        return args;
    args.push_back("(");
    const char* extensions[] = {"bak", "bkp", "bk~", "old", "tmp", "$$$", "txt", "nfo", "diz", "me", "moi"};
    for (const char* e : extensions) {
        args.insert(args.end(), {"-iname", std::string("*.") + e, "-o"});
    }
    args.insert(args.end(), {"(", "-iname", "*.swp", "!", "-iname", "win386.swp", ")"});
    for (const char* b : {"read", "readme", "lisez", "lisezmoi"})
        args.insert(args.end(), {"-o", "-iname", std::string(b) + ".*"});
    args.push_back(")");
    if (remove)
        args.push_back("-delete");
    return args;
}

double timeFind(const std::string& root, bool remove, bool nameTests = true)
{
    if (!isLiveTempRoot(root))
        std::abort();
    std::vector<std::string> args = findArguments(root, remove, nameTests);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout); // or the child would write our buffered lines once more
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, 1) < 0)
            _exit(126);
        execvp("find", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "find failed\n");
        std::exit(1);
    }
    return seconds;
}

double timeSweep(const std::string& root, std::int64_t expectedCount)
{
    if (!isLiveTempRoot(root))
        std::abort();
    AllSelected selection;
    Discard outputs;
    engine::RunTotals totals;
    engine::Sweep sweep(selection, outputs, totals);
    auto start = Clock::now();
    sweep.scan(root);
    double seconds = secondsSince(start);
    if (totals.DeletedCount != expectedCount) {
        std::fprintf(stderr, "sweep removed %lld files, expected %lld\n", static_cast<long long>(totals.DeletedCount),
                     static_cast<long long>(expectedCount));
        std::exit(1);
    }
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* what, const std::vector<double>& sweep, const std::vector<double>& find, double bound)
{
    double s = median(sweep), f = median(find);
    std::printf("%-34s sweep %7.1f ms   find %7.1f ms   ratio %.2f (at most %.1f)  %s\n", what, s * 1000, f * 1000,
                s / f, bound, s / f <= bound ? "ok" : "TOO SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    BenchTreeShape shape;

    // Walk: nothing matches, so both only list and test names. One tree, warm, timed in turn.
    {
        TempTree tree;
        BenchTreeCounts counts = makeBenchTree(tree.root(), shape);
        std::printf("tree: %lld files in %d directories\n", static_cast<long long>(counts.files), shape.directories);
        timeSweep(tree.root(), 0);
        timeFind(tree.root(), false);
        std::vector<double> sweeps, finds;
        for (int r = 0; r < rounds; ++r) {
            finds.push_back(timeFind(tree.root(), false));
            sweeps.push_back(timeSweep(tree.root(), 0));
        }
        report("walk, nothing matching:", sweeps, finds, 0.6);
        std::vector<double> bare;
        for (int r = 0; r < rounds; ++r)
            bare.push_back(timeFind(tree.root(), false, false));
        std::printf("(for reference: find -xdev -type f without name tests: %.1f ms)\n", median(bare) * 1000);
    }

    // Sweep: a tenth matches; each run gets a fresh tree of its own.
    shape.matchEvery = 10;
    std::vector<double> sweeps, finds;
    for (int r = 0; r < rounds; ++r) {
        TempTree forFind, forSweep;
        makeBenchTree(forFind.root(), shape);
        BenchTreeCounts counts = makeBenchTree(forSweep.root(), shape);
        finds.push_back(timeFind(forFind.root(), true));
        sweeps.push_back(timeSweep(forSweep.root(), counts.matching));
    }
    report("sweep, 10 % matching, removing:", sweeps, finds, 0.8);
    std::printf("(median of %d rounds each)\n", rounds);
    return 0;
}
