// Starts two programs in turn, A B A B ..., each until it exits, and prints
// the median wall time and peak resident memory of each and their ratio.
//   dorvane_startup_runner RUNS PROGRAM_A PROGRAM_B
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    double mebibytes;
};

// Wall time runs from just before the fork until the child is reaped, so process creation and
// loading count as start-up.
Sample RunOnce(const char* program)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and 127 makes the parent report a failure.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; RUSAGE_CHILDREN would give the largest peak of all
    // children so far.
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", program, status);
        std::exit(1);
    }
    // Linux gives ru_maxrss in KiB, hence the division to reach MiB.
    return {std::chrono::duration<double, std::milli>(end - start).count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Sorts its own copy. 5, 1, 3 gives 3; 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM_A PROGRAM_B\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> wall[2], memory[2];
    RunOnce(argv[2]);  // warm the caches for both
    RunOnce(argv[3]);
    for (int i = 0; i < runs; ++i)
        for (int p = 0; p < 2; ++p) {
            const Sample sample = RunOnce(argv[2 + p]);
            wall[p].push_back(sample.milliseconds);
            memory[p].push_back(sample.mebibytes);
        }
    std::printf("%-28s %12s %14s\n", "program (median of runs)", "wall ms", "peak RSS MiB");
    for (int p = 0; p < 2; ++p) {
        std::string name = argv[2 + p];
        // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole name
        // stays.
        name = name.substr(name.find_last_of('/') + 1);
        std::printf("%-28s %12.1f %14.1f\n", name.c_str(), Median(wall[p]), Median(memory[p]));
    }
    std::printf("%-28s %12.3f %14.3f\n", "ratio A/B", Median(wall[0]) / Median(wall[1]),
                Median(memory[0]) / Median(memory[1]));
    return 0;
}
