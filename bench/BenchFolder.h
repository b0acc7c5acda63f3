#pragma once
#include "TempTree.h"

#include <cstdlib>
#include <memory>
#include <string>

// A temporary folder below dir; TMPDIR is ours only for that moment, so that what we
// start later (wine and its server, the program's children) keeps its own.
inline std::unique_ptr<TempTree> folderIn(const std::string& dir)
{
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    ::setenv("TMPDIR", dir.c_str(), 1);
    auto folder = std::make_unique<TempTree>();
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    return folder;
}
