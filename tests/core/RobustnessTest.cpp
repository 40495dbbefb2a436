/*
 * Loads the friction table and calculates distances under extreme file sizes and long repetition,
 * watching what the process holds rather than only the results. Memory and descriptor readings are
 * taken before and after the work, and their difference is compared with a fixed limit. The
 * large-file tests use peak memory, so a buffer that is freed before the load returns still
 * counts. The soak test uses current memory, since it looks for what stays behind.
 */
#include "core/BrakingDistance.h"
#include "core/Errors.h"
#include "core/FiTable.h"
#include "TestSupport.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <psapi.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DORVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVANE_ASAN 1
#endif
#endif

namespace dorvane {
namespace {

using testing::InTempDir;
using testing::NumberedTable;
using testing::OpenDescriptorCount;
using testing::ScopedDecimalSeparator;

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1. On Windows
// the working set and its peak stand for them.
long StatusKiB(const std::string& field)
{
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    // Any field name other than "VmHWM" gives the current working set.
    const SIZE_T bytes = field == "VmHWM" ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
    return static_cast<long>(bytes / 1024);
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the whole field name match; stol then skips the padding and stops before the
    // unit.
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
#endif
}

class LargeFiDatTest : public InTempDir {};

TEST_F(LargeFiDatTest, HundredMegabyteLineIsStreamed)
{
    {
        // The inner block closes the stream, so all the data is written before the load starts.
        std::ofstream file("Fi.dat", std::ios::binary);
        // The blank ends the token, so the 100 MiB that follow are the rest of its line and must
        // be skipped without being stored. Finding 0.25 in the next cell shows that the line end
        // was still recognised.
        file << "0.5 ";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            file << block;
        file << "\n0.25\n";
    }
    const long peak = StatusKiB("VmHWM");
    LoadFiTable();
    EXPECT_EQ(FiTable.at(1, 1), 0.5);
    EXPECT_EQ(FiTable.at(1, 2), 0.25);
    EXPECT_LT(StatusKiB("VmHWM") - peak, 4096);
}

TEST_F(LargeFiDatTest, GigabyteOfZeroBytesReadsAsAnEmptyTable)
{
    WriteFiDat("");
    std::filesystem::resize_file("Fi.dat", std::uintmax_t{1} << 30);  // sparse where it can be: no disk used
    // A leftover non-zero value in the last cell shows that the load resets cells the file gives
    // no value for.
    FiTable.set(3, 12, 1.0);
    const long peak = StatusKiB("VmHWM");
    LoadFiTable();
    for (double value : FiTable.values())
        EXPECT_EQ(value, 0.0);
    EXPECT_LT(StatusKiB("VmHWM") - peak, 4096);
}

// Every outcome of a calculation, each in a directory of its own.
enum class FiDat { Missing, Directory, File };

// The content is used only for FiDat::File, and the name also serves as a directory name, so it
// must be unique.
struct Scenario {
    const char* name;
    FiDat kind;
    std::string content;
    BrakeInputs inputs;
    const char* speed;
};

class SoakTest : public InTempDir {};

TEST_F(SoakTest, HundredThousandCalculationsHoldNoResources)
{
    ScopedDecimalSeparator separator(',');
    const std::string table = NumberedTable(0.5, 0.01);
    // Road 1, gears 2 and going 3 select row 1, column 3 * (3 - 1) + 2 = 8.
    const BrakeInputs chosen{1, 2, 3, 1.2};
    const std::vector<Scenario> scenarios = {
        {"distance", FiDat::File, table, chosen, "60"},
        {"inputs-missing", FiDat::File, table, BrakeInputs{}, "60"},
        {"file-not-found", FiDat::Missing, "", chosen, "60"},
        {"directory", FiDat::Directory, "", chosen, "60"},
        {"invalid-numeric-input", FiDat::File, "0.5\n0,5\n", chosen, "60"},
        {"overflowing-value", FiDat::File, "1e400\n", chosen, "60"},
        {"speed-not-a-number", FiDat::File, table, chosen, "6O"},
        {"division-by-zero", FiDat::File, "", chosen, "60"},
        {"invalid-operation", FiDat::File, "", chosen, "0"},
        {"overflowing-distance", FiDat::File, table, chosen, "1e200"},
    };
    // Runs parallel to scenarios: the same index picks the directory and the inputs. The paths
    // must be absolute, because the current directory changes with every calculation.
    std::vector<std::filesystem::path> dirs;
    for (const Scenario& s : scenarios) {
        const auto dir = dir_ / s.name;
        std::filesystem::create_directory(dir);
        if (s.kind == FiDat::Directory)
            std::filesystem::create_directory(dir / "Fi.dat");
        else if (s.kind == FiDat::File)
            std::ofstream(dir / "Fi.dat", std::ios::binary) << s.content;
        dirs.push_back(dir);
    }

    const auto run = [&](int count) {
        int failures = 0;
        for (int i = 0; i < count; ++i) {
            const std::size_t k = static_cast<std::size_t>(i) % scenarios.size();
            std::filesystem::current_path(dirs[k]);
            // Only the program's own errors count as failures; any other exception escapes and
            // fails the test.
            try {
                CalculateDistance(scenarios[k].inputs, scenarios[k].speed);
            } catch (const Error&) {
                ++failures;
            }
        }
        return failures;
    };

    // This first run also lets one-time allocations happen before the baselines are taken. Its
    // 1000 calculations are 100 rounds of ten scenarios, eight of which throw.
    EXPECT_EQ(run(1000), 800);  // all but the distance and inputs missing fail
    const int descriptors = OpenDescriptorCount();
    [[maybe_unused]] const long resident = StatusKiB("VmRSS");
    // 99000 calculations are 9900 rounds of eight failures, 79200. The 1024 KiB allowed below
    // comes to about 10 bytes per calculation, so even a small leak on a common path would exceed
    // it.
    EXPECT_EQ(run(99000), 79200);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
#if !defined(DORVANE_ASAN)
    // AddressSanitizer holds freed memory in quarantine; there LeakSanitizer
    // does this check instead.
    EXPECT_LE(StatusKiB("VmRSS") - resident, 1024);
#endif
}

}  // namespace
}  // namespace dorvane
