#pragma once
#include <array>
#include <string_view>

namespace engine {

// The sixteen kinds of leftover file, in the order they are tested, loaded and saved.
struct FileCategory {
    enum class Kind { Extension, BaseName };

    int position;             // 1..16, also the number of the check box that shows it
    std::string_view caption; // the check box's text
    Kind kind;
    std::string_view key; // lower case; also the name of the saved value
};

inline constexpr int CategoryCount = 16;

extern const std::array<FileCategory, CategoryCount> Categories;

// The user's choice: one flag per row, asked for at the moment of each test (the main
// window answers from its check boxes, so a change made meanwhile counts at once).
class CategorySelection {
public:
    virtual ~CategorySelection() = default;
    // position is 1..16, as in FileCategory.
    virtual bool isSelected(int position) const = 0;
};

// A name cut at its first dot. A name without a dot has no parts and is no candidate.
struct NameParts {
    std::string_view base;      // before the first dot, may be empty
    std::string_view extension; // after it, further dots included, may be empty
};

// False when the name has no dot.
bool cutName(std::string_view name, NameParts& parts);

// Maps A..Z to a..z and leaves every other byte as it is (UTF-8 sequences included).
void lowerAscii(std::string_view text, char* out);

// True at the first row, in table order, whose flag is on and whose condition holds.
// Both parts must already be lower-cased; the extension comes first.
bool check(std::string_view extension, std::string_view base, const CategorySelection& selection);

// cutName, lowerAscii and check of one listed name at once, without a copy: what the
// sweep asks of every file.
bool takes(std::string_view name, const CategorySelection& selection);

} // namespace engine
