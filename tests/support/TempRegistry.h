#pragma once
#include <string>

// The roots that guardedScan accepts: added by TempTree when it makes one, removed before
// it goes.
namespace tempregistry {
void add(const std::string& root);
void remove(const std::string& root);
} // namespace tempregistry
