#pragma once
// Runs this test program again as a child process: one more run of the program's windows.
#include <string>
#include <vector>

// The path of the running test program.
std::string thisProgram();
// Starts thisProgram() with args and waits for it; its exit code, or -1 when it could
// not be started.
int runChild(const std::vector<std::string>& args);
