// The calculation core beside the cheapest standard way of doing the same job.
#include "core/BrakingDistance.h"
#include "core/DecimalSeparator.h"
#include "core/NumberText.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace dorvane;

// Typical speeds and Ke values, with a full stop so from_chars reads them too.
constexpr std::array<std::string_view, 8> Texts = {"60", "120.5", "1.2", "0.35", "88.888", "5", "130", "1e2"};
// 2.675, 12.345 and 99.995 are written as ties at the third decimal place, though no double holds
// them exactly; 0.0 and 1234567.891 vary the length of the output.
constexpr std::array<double, 8> Distances = {24.296962879640045, 0.0, 1234567.891, 99.995, 7.5, 318.2, 2.675, 12.345};

void BM_ParseNumber(benchmark::State& state)
{
    // The separator is process-wide and the texts use a full stop, so it is set here whatever
    // another benchmark left behind; BM_FormatDistance, for one, sets a comma.
    SetDecimalSeparator('.');
    for (auto _ : state)
        for (std::string_view text : Texts)
            benchmark::DoNotOptimize(ParseNumber(text));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Texts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_Anchor_FromChars(benchmark::State& state)
{
    for (auto _ : state)
        for (std::string_view text : Texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Texts.size()));
}
BENCHMARK(BM_Anchor_FromChars);

void BM_FormatDistance(benchmark::State& state)
{
    SetDecimalSeparator(',');
    for (auto _ : state)
        for (double value : Distances)
            benchmark::DoNotOptimize(FormatDistance(value));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Distances.size()));
}
BENCHMARK(BM_FormatDistance);

void BM_Anchor_Snprintf(benchmark::State& state)
{
    for (auto _ : state)
        for (double value : Distances) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.2f", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Distances.size()));
}
BENCHMARK(BM_Anchor_Snprintf);

void BM_Anchor_ToCharsFixed(benchmark::State& state)
{
    for (auto _ : state)
        for (double value : Distances) {
            // The largest double has 309 integer digits; with a sign, the point and two decimals
            // that is 313 characters, so to_chars has room for any finite value.
            char buffer[400];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
            benchmark::DoNotOptimize(std::string(buffer, result.ptr));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Distances.size()));
}
BENCHMARK(BM_Anchor_ToCharsFixed);

// A directory of its own holding Fi.dat, made the current directory.
class FiDatDirectory {
public:
    explicit FiDatDirectory(const std::string& content)
        : previous_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() / ("dorvane-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(dir_);
        // The temporary stream closes at the end of this statement, so the table is written out
        // before anything opens it.
        std::ofstream(dir_ / "Fi.dat", std::ios::binary) << content;
        std::filesystem::current_path(dir_);
    }
    ~FiDatDirectory()
    {
        // Goes back first, so that the directory being removed is no longer the current one.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    // A copy's destructor would remove the directory while the other object still relied on it.
    FiDatDirectory(const FiDatDirectory&) = delete;
    FiDatDirectory& operator=(const FiDatDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// 36 lines, one for each of 3 road categories times 12 columns, running from 0.10 to 0.80 in steps
// of 0.02.
std::string SampleTable()
{
    std::string text;
    for (int i = 0; i < 36; ++i)
        text += "0." + std::to_string(10 + i * 2) + "    a comment on the line\n";
    return text;
}

// Picks row 2 and column 3 * 4 - (3 - 3) = 12, the 24th value when rows follow one another: 0.10 +
// 23 * 0.02 = 0.56. At speed 60 that gives 1.2 * 3600 / (254 * 0.56) = 30.37.
constexpr BrakeInputs Inputs{2, 3, 4, 1.2};

void BM_CalculateDistance(benchmark::State& state)
{
    SetDecimalSeparator(',');
    // Written once outside the timed loop, while each CalculateDistance in it loads the file
    // again.
    FiDatDirectory dir(SampleTable());
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateDistance(Inputs, "60"));
}
BENCHMARK(BM_CalculateDistance);

// The floor: open, read and close the same file and convert its 36 values.
void BM_Anchor_OpenReadFromChars(benchmark::State& state)
{
    FiDatDirectory dir(SampleTable());
    for (auto _ : state) {
        // Each line of the sample is 30 bytes, so the 1080 bytes of the table fit in one read.
        char buffer[4096];
        const int fd = ::open("Fi.dat", O_RDONLY);
        const ssize_t size = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        const char* p = buffer;
        const char* end = buffer + size;
        double sum = 0;
        for (int i = 0; i < 36 && p < end; ++i) {
            double value = 0;
            p = std::from_chars(p, end, value).ptr;
            sum += value;
            // from_chars does not skip leading white space, so p must be moved past the newline to
            // land on the next line's first digit.
            while (p < end && *p++ != '\n') {
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Anchor_OpenReadFromChars);

// What follows the 36th value is never read: the cost stays flat.
void BM_CalculateDistance_TrailingBytes(benchmark::State& state)
{
    SetDecimalSeparator(',');
    std::string table = SampleTable();
    // Without the final newline the appended bytes lengthen the 36th line instead of starting a
    // 37th.
    table.pop_back();
    table.append(static_cast<std::size_t>(state.range(0)), 'x');
    FiDatDirectory dir(table);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateDistance(Inputs, "60"));
}
BENCHMARK(BM_CalculateDistance_TrailingBytes)->Arg(1 << 10)->Arg(1 << 20)->Arg(100 << 20);

// Blank lines before the values are read through: linear in their number.
void BM_CalculateDistance_LeadingBlankLines(benchmark::State& state)
{
    SetDecimalSeparator(',');
    FiDatDirectory dir(std::string(static_cast<std::size_t>(state.range(0)), '\n') + SampleTable());
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateDistance(Inputs, "60"));
    state.SetComplexityN(state.range(0));
}
// Five sizes, 1000 to 10000000 by tens; Complexity fits a growth curve to their times over the N
// set above.
BENCHMARK(BM_CalculateDistance_LeadingBlankLines)->RangeMultiplier(10)->Range(1000, 10000000)->Complexity();

}  // namespace
