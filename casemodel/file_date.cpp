/*
 * Gives a file's last-write time as local text, or an empty string when the file cannot be read by
 * stat or the time cannot be converted. When the last-write time is zero, the birth time from
 * statx is used if the file system reports a non-zero one, otherwise st_ctime. The text is a day
 * abbreviation, the day of the month without padding, the month between hyphens, a four-digit
 * year, and the hour and minute each two digits wide.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <string>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/load_case.h"

namespace velkaspor {
namespace {

// When a file system keeps no last-write time (zero), the time the file was
// made stands for it.
std::time_t creation_time(const std::string& path, const struct stat& st) {
    struct statx sx {};
    // Birth time is used only when statx succeeds, sets STATX_BTIME in its mask and reports a
    // non-zero second count.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME) != 0 &&
        sx.stx_btime.tv_sec != 0)
        return static_cast<std::time_t>(sx.stx_btime.tv_sec);
    return st.st_ctime;
}

}  // namespace

std::string case_file_date(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    const std::time_t when = st.st_mtime != 0 ? st.st_mtime : creation_time(path, st);
    std::tm local{};
    // A time that localtime_r cannot convert gives empty text rather than a part-filled date.
    if (localtime_r(&when, &local) == nullptr) return {};
    static constexpr std::array<const char*, 7> DAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> MONTHS = {"-jan-", "-feb-", "-mar-", "-apr-", "-may-", "-jun-",
                                                           "-jul-", "-aug-", "-sep-", "-oct-", "-nov-", "-dec-"};
    std::string text = DAYS[static_cast<size_t>(local.tm_wday)];
    text += " " + trim(edit::I(local.tm_mday, 2));
    text += MONTHS[static_cast<size_t>(local.tm_mon)];
    text += edit::I(local.tm_year + 1900, 4) + " " + edit::I(local.tm_hour, 2, 2) + ":" + edit::I(local.tm_min, 2, 2);
    return text;
}

}  // namespace velkaspor
