#include "BareWalk.h"

#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr std::size_t BufferSize = 32 * 1024;

// Bytes below 'A' wrap to large unsigned values, so one comparison tests both ends of the range:
// 'B' gives 1 and becomes 'b', '$' stays as it is.
inline unsigned lower(unsigned char c)
{
    return static_cast<unsigned>(c - 'A') < 26u ? c + 32u : c;
}

// Packs the first byte lowest, the same layout takes builds from the lowered extension, so one
// switch compares all three bytes.
constexpr std::uint32_t key3(const char* k)
{
    return std::uint32_t(std::uint8_t(k[0])) | std::uint32_t(std::uint8_t(k[1])) << 8
           | std::uint32_t(std::uint8_t(k[2])) << 16;
}

// The key must already be in lower case; only s is folded.
inline bool equalsLower(const char* s, const char* key, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (lower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(key[i]))
            return false;
    return true;
}

// The first-dot rule and the sixteen rows, all ticked: the base is what comes before the
// first dot, the extension all that follows it.
bool takes(const char* name)
{
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return false;
    std::size_t baseLength = static_cast<std::size_t>(dot - name);
    const char* ext = dot + 1;
    // The extension rows: two or three bytes.
    if (ext[0] && ext[1]) {
        if (!ext[2]) {
            if (lower(ext[0]) == 'm' && lower(ext[1]) == 'e')
                return true;
        } else if (!ext[3]) {
            std::uint32_t k = lower(ext[0]) | lower(ext[1]) << 8 | lower(ext[2]) << 16;
            switch (k) {
            case key3("bak"):
            case key3("bkp"):
            case key3("bk~"):
            case key3("old"):
            case key3("tmp"):
            case key3("$$$"):
            case key3("txt"):
            case key3("nfo"):
            case key3("diz"):
            case key3("moi"): return true;
            case key3("swp"):
                if (!(baseLength == 6 && equalsLower(name, "win386", 6)))
                    return true;
                break;
            default: break;
            }
        }
    }
    // The base-name rows.
    switch (baseLength) {
    case 4: return equalsLower(name, "read", 4);
    case 5: return equalsLower(name, "lisez", 5);
    case 6: return equalsLower(name, "readme", 6);
    case 8: return equalsLower(name, "lisezmoi", 8);
    default: return false;
    }
}

struct Walker {
    BareMode mode;
    BareResult result;
    std::vector<std::unique_ptr<char[]>> buffers; // one per depth, kept

    void walk(int fd, std::size_t depth)
    {
        if (buffers.size() <= depth)
            buffers.emplace_back(new char[BufferSize]);
        // Deeper calls may grow the vector while this level still reads its entries; that moves
        // the owning pointers, not the arrays, so buffer stays valid.
        char* buffer = buffers[depth].get();
        for (;;) {
            // Zero is the end of the directory, a negative value an error; both end this level.
            long n = ::getdents64(fd, buffer, BufferSize);
            if (n <= 0)
                break;
            for (long at = 0; at < n;) {
                auto* d = reinterpret_cast<const dirent64*>(buffer + at);
                at += d->d_reclen;
                const char* name = d->d_name;
                unsigned char type = d->d_type;
                // Some file systems don't report the type, so it is asked for here, without
                // following links.
                if (type == DT_UNKNOWN) {
                    struct stat st;
                    if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                        continue;
                    type = S_ISDIR(st.st_mode) ? DT_DIR : (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ? DT_REG : 0;
                }
                if (type == DT_DIR) {
                    // Without this skip, "." and ".." would make the walk recurse without end.
                    if (name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])))
                        continue;
                    int child = ::openat(fd, name, DirectoryFlags);
                    if (child >= 0) {
                        walk(child, depth + 1);
                        ::close(child);
                    }
                    continue;
                }
                if (type != DT_REG && type != DT_LNK)
                    continue;
                ++result.files;
                if (!takes(name))
                    continue;
                if (mode == BareMode::Walk) {
                    ++result.matched;
                    continue;
                }
                if (mode == BareMode::RemoveWithSize) {
                    // The size must be read while the name still exists, and is added only once
                    // the removal has succeeded.
                    struct stat st;
                    if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                        continue;
                    if (::unlinkat(fd, name, 0) != 0)
                        continue;
                    result.bytes += st.st_size;
                } else if (::unlinkat(fd, name, 0) != 0) {
                    continue;
                }
                ++result.matched;
            }
        }
    }
};

} // namespace

BareResult bareWalk(const std::string& root, BareMode mode)
{
    Walker w{mode, {}, {}};
    int fd = ::open(root.c_str(), DirectoryFlags);
    if (fd < 0)
        return w.result;
    w.walk(fd, 0);
    ::close(fd);
    return w.result;
}
