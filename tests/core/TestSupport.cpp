/*
 * Gives each test a working directory of its own, the Fi.dat text to put there and a count of open
 * handles. SetUp must run before WriteFiDat, which writes to a relative name and so lands in
 * whatever directory is current.
 */
#include "TestSupport.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <charconv>
#include <fstream>
#include <random>

namespace dorvane::testing {

void InTempDir::SetUp()
{
    previous_ = std::filesystem::current_path();
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path()
           / ("dorvane-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directory(dir_);
    std::filesystem::current_path(dir_);
}

void InTempDir::TearDown()
{
    // Leave the directory before removing it: Windows refuses to delete a process's current
    // directory.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // Fi.dat may be missing or stripped of its permissions; an error here does not stop the
    // removal.
    std::filesystem::permissions(dir_ / "Fi.dat", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

void InTempDir::WriteFiDat(std::string_view bytes)
{
    std::ofstream("Fi.dat", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string NumberedTable(double first, double step)
{
    std::string text;
    for (int i = 0; i < 36; ++i) {
        char buffer[32];
        // Shortest text that reads back as the same double, with a full stop in any locale: by
        // default i = 35 gives "36".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, first + i * step);
        text.append(buffer, result.ptr);
        text += '\n';
    }
    return text;
}

int OpenDescriptorCount()
{
#if defined(_WIN32)
    DWORD count = 0;
    // Wine answers 0 whatever is open: no count to compare there.
    if (!GetProcessHandleCount(GetCurrentProcess(), &count) || count == 0)
        return -1;
    return static_cast<int>(count);
#else
    std::error_code error;
    std::filesystem::directory_iterator it("/proc/self/fd", error);
    if (error)
        return -1;
    int count = 0;
    // Includes the descriptor the iterator itself holds, so compare only counts taken here.
    for (; it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
#endif
}

}  // namespace dorvane::testing
