#pragma once
#include <array>

#include "engine/Categories.h"

namespace engine {

// The user's choice as it stood when a sweep began, read once: the worker threads of a
// sweep never ask the check boxes, which belong to the user-interface thread, and a box
// changed meanwhile changes nothing of a sweep under way.
class CategorySnapshot final : public CategorySelection {
public:
    CategorySnapshot() = default;
    explicit CategorySnapshot(const CategorySelection& from)
    {
        for (int position = 1; position <= CategoryCount; ++position)
            m_on[std::size_t(position)] = from.isSelected(position);
    }

    bool isSelected(int position) const override
    {
        return position >= 1 && position <= CategoryCount && m_on[std::size_t(position)];
    }

private:
    std::array<bool, CategoryCount + 1> m_on{};
};

} // namespace engine
