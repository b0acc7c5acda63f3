#include "platform/posix/MountInfo.h"

#include <libmount/libmount.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace platform::posix {

namespace {

struct TableDeleter {
    void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IterDeleter {
    void operator()(libmnt_iter* iter) const { mnt_free_iter(iter); }
};
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

std::string text(const char* value)
{
    return value ? value : "";
}

bool hasOption(const char* options, const char* name)
{
    return options && mnt_optstr_get_option(options, name, nullptr, nullptr) == 0;
}

// A broken line is skipped rather than failing the whole table (positive: skip).
int skipBadLine(libmnt_table*, const char*, int)
{
    return 1;
}

// "ID PARENT MAJOR:MINOR ROOT TARGET ... - TYPE SOURCE OPTIONS"
bool hasMountInfoShape(std::string_view line)
{
    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    return digits > 0 && digits < line.size() && line[digits] == ' ' && line.find(" - ") != std::string_view::npos;
}

std::string mountInfoLines(const std::string& text)
{
    std::string lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (hasMountInfoShape(line)) {
            lines.append(line);
            lines += '\n';
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

std::vector<MountEntry> parseMountInfo(const std::string& mountInfo)
{
    std::vector<MountEntry> entries;
    if (mountInfo.empty())
        return entries;
    std::unique_ptr<libmnt_table, TableDeleter> table(mnt_new_table());
    if (!table)
        return entries;
    mnt_table_set_parser_errcb(table.get(), skipBadLine);
    // libmount guesses the format from the first line and would read a stray line as
    // fstab: hand it only the lines that have the shape of mountinfo.
    std::string lines = mountInfoLines(mountInfo);
    if (lines.empty())
        return entries;
    std::unique_ptr<FILE, FileCloser> stream(fmemopen(const_cast<char*>(lines.data()), lines.size(), "r"));
    if (!stream)
        return entries;
    // The name only appears in libmount's messages; the format is told from the text.
    if (mnt_table_parse_stream(table.get(), stream.get(), "mountinfo") != 0)
        return entries;

    std::unique_ptr<libmnt_iter, IterDeleter> iter(mnt_new_iter(MNT_ITER_FORWARD));
    libmnt_fs* fs = nullptr;
    while (iter && mnt_table_next_fs(table.get(), iter.get(), &fs) == 0) {
        MountEntry entry;
        entry.target = text(mnt_fs_get_target(fs));
        if (entry.target.empty() || entry.target[0] != '/')
            continue;
        entry.id = mnt_fs_get_id(fs);
        entry.parentId = mnt_fs_get_parent_id(fs);
        entry.fsType = text(mnt_fs_get_fstype(fs));
        entry.source = text(mnt_fs_get_source(fs));
        dev_t devno = mnt_fs_get_devno(fs);
        entry.devMajor = major(devno);
        entry.devMinor = minor(devno);
        entry.readOnly = hasOption(mnt_fs_get_vfs_options(fs), "ro") || hasOption(mnt_fs_get_fs_options(fs), "ro");
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string readMountInfo()
{
    // /proc files report a size of 0: read to the end instead of asking for the size.
    std::ifstream file("/proc/self/mountinfo");
    if (!file)
        return {};
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

} // namespace platform::posix
