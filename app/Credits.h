#pragma once
// The credit lines of the main and About windows.
namespace app::credits {

inline constexpr const char* MainLine = "Brushwick (c) 2024-2026 Vantmoor";
inline constexpr const char* Maker = "Vantmoor Software";
inline constexpr const char* YearsAndAuthor = "2024-2026, Vantmoor team";
inline constexpr const char* Rights = "All rights reserved.";

} // namespace app::credits
