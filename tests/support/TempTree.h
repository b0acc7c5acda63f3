#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A temporary folder of the test's own, made fresh and removed afterwards whatever it
// then holds (trees deeper than the system's path limit, read-only files, links: a link
// is removed, never followed). Relative paths use "/" and become the system's form.
// Every sweep a test makes goes through guardedScan (SweepGuard.h), which accepts only
// the root of a live TempTree.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Ends with the system's separator, as a sweep's root does.
    const std::string& root() const { return m_root; }
    // root() + relative in the system's form; a trailing "/" stays a separator.
    std::string path(std::string_view relative) const;

    void makeDir(std::string_view relative);
    void makeFile(std::string_view relative, std::uint64_t size = 0);
    // A symbolic link at relative pointing to target (an absolute path, or one relative to
    // the link's folder). False when this system cannot make one here.
    bool makeSymlink(const std::string& target, std::string_view relative);
    // A second name at relative for the file at existingPath (a full path).
    bool makeHardLink(const std::string& existingPath, std::string_view relative);
    void rename(std::string_view from, std::string_view to);

    // Without following a link at the end.
    bool exists(std::string_view relative) const;
    std::uint64_t fileSize(std::string_view relative) const;

    // A chain of `depth` nested directories named `directory` below relative, each
    // holding the given files; made relative to open directories, so no path limit.
    void makeChain(std::string_view relative, int depth, const std::string& directory,
                   const std::vector<std::string>& files);
    // How many of those files are still there, over the whole chain, and how many
    // directories of it are.
    struct ChainCount {
        int directories = 0;
        int files = 0;
    };
    ChainCount countChain(std::string_view relative, int depth, const std::string& directory,
                          const std::vector<std::string>& files) const;

private:
    std::string m_root;
};

// The deepest chain the tests make: 5,000 levels, past PATH_MAX, where the system can
// go there. Wine keeps a Unix path for every open file and so stops at PATH_MAX (4096
// bytes): there the chain is kept below it, still far past the 260 characters of MAX_PATH.
int deepChainDepth();

// False where the file services cannot remove a link to a file as a link: wine shows a
// Unix link as the file it leads to and would delete that. The sweep then leaves it.
bool linksRemovableAsLinks();

// The guard's registry: true only for the root of a TempTree that still exists.
bool isLiveTempRoot(const std::string& root);
