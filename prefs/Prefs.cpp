#include "prefs/Prefs.h"
#include "prefs/PrefsNumber.h"

#include "vcl/Registry.h"
#include "vcl/StdCtrls.h"

#include <string>

namespace prefs {

const char* const KeyPath = "Software\\Vantmoor\\Brushwick";

// Each direction has a registry object of its own, on the stack, so that it and any key
// it holds open are released on every path out, an exception's included. The key is
// opened afresh for every value and closed again after it.

namespace {

// OpenKey raises only when the registry cannot be used at all (a hive file that is damaged
// or no regular file): the user is to learn that the choice was not loaded, and why.
bool openForReading(TRegistry& Registry)
{
    try {
        return Registry.OpenKey(KeyPath, false);
    } catch (const ERegistryException& e) {
        throw ERegistryException(std::string(UnreadableChoice) + "\n\n" + e.what());
    }
}

} // namespace

const char* const UnreadableChoice = "The saved choice of file types could not be read.";

void readprefs(const CategoryBoxes& boxes)
{
    TRegistry Registry;
    Registry.SetRootKey(platform::RegistryRoot::CurrentUser);
    for (const auto& row : engine::Categories) {
        const std::string name(row.key);
        int number = 0;
        if (openForReading(Registry)) {
            if (Registry.ValueExists(name))
                number = prefsNumber(Registry.ReadString(name));
            Registry.CloseKey();
        }
        boxes[std::size_t(row.position - 1)]->SetChecked(number == 1);
    }
}

void writeprefs(const CategoryBoxes& boxes)
{
    TRegistry Registry;
    Registry.SetRootKey(platform::RegistryRoot::CurrentUser);
    for (const auto& row : engine::Categories) {
        const std::string name(row.key);
        if (!Registry.KeyExists(KeyPath))
            Registry.CreateKey(KeyPath);
        if (Registry.OpenKey(KeyPath, false)) {
            Registry.WriteString(name, boxes[std::size_t(row.position - 1)]->Checked() ? "1" : "0");
            Registry.CloseKey();
        }
    }
}

} // namespace prefs
