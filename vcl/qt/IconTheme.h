#pragma once
// Back-end header: a named icon's file in the desktop's icon theme, found by the
// freedesktop.org icon theme rules in the order Qt's own loader keeps (each folder that
// holds the theme, its directories as its index lists them; a PNG before an SVG; the name
// less its last "-part" before the inherited themes; hicolor last). Qt's loader reads the
// whole theme and its caches first: at start-up that cost more than all else of the drive
// picker, for the one icon it shows.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::qt {

class IconThemes {
public:
    // `searchPaths`: the folders that hold themes, searched in this order. `svgDrawable`
    // is asked once, at the first SVG found where its folder has no PNG: without a way to
    // draw SVGs they are passed over, as Qt passes them over.
    IconThemes(std::vector<std::string> searchPaths, std::function<bool(const std::string& svg)> svgDrawable);

    // The file that best fits `size` pixels at `scale` (the screen's, rounded up): an
    // exact match of a directory's size first, else the closest. Empty when no theme of
    // the chain has the name or a shorter form of it.
    std::string find(const std::string& theme, std::string_view name, int size, int scale);

private:
    enum class SizeType { Fixed, Scalable, Threshold };
    struct Directory {
        std::string path;
        SizeType type = SizeType::Threshold;
        int size = 0;
        int scale = 1;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
    };
    struct Theme {
        bool valid = false;
        std::vector<std::string> contentDirs; // every search path's folder of the theme
        std::vector<std::string> parents;
        std::vector<Directory> directories;
    };

    const Theme& theme(const std::string& name);
    std::string findIn(const std::string& themeName, std::string_view name, int size, int scale,
                       std::vector<std::string>& visited);
    std::string fileIn(const std::string& folder, std::string_view name);
    bool svgUsable(const std::string& svg);

    std::vector<std::string> m_searchPaths;
    std::function<bool(const std::string&)> m_svgDrawable;
    int m_svg = -1; // unknown until the first SVG
    std::map<std::string, Theme> m_themes;
};

} // namespace vcl::qt
