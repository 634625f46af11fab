// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up against a bare Qt window of the same size: time from the start of the
// process to its first paint, peak memory and shared objects loaded, medians of several runs of
// each, started in turns, and the shared objects the program has beside the bare window's. The
// same window with one caption shows what text alone costs (the fonts and their libraries). Run
// on the platform Qt finds (scripts/start-up.sh runs it under Xvfb; QT_QPA_PLATFORM=offscreen
// for Qt's offscreen platform).
//   start_up_bench [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double Milliseconds = 0;
    double PeakMiB = 0;
    long long Libraries = 0;
    int Width = 0;
    int Height = 0;
    std::set<std::string> Files; // the shared objects mapped
};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the probe with its arguments and reads its one line.
bool Start(const std::vector<std::string>& args, Run& run) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const long long started = NowNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string line;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long painted = 0;
    long long peakKiB = 0;
    if (std::sscanf(line.c_str(), "%lld %lld %lld %d %d", &painted, &peakKiB, &run.Libraries,
                    &run.Width, &run.Height) != 5 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    std::istringstream lines(line);
    std::string file;
    std::getline(lines, file); // the figures
    run.Files.clear();
    while (std::getline(lines, file)) {
        run.Files.insert(file);
    }
    run.Milliseconds = static_cast<double>(painted - started) / 1e6;
    run.PeakMiB = static_cast<double>(peakKiB) / 1024.0;
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians {
    double Milliseconds;
    double PeakMiB;
    double Libraries;
};

Medians MediansOf(const std::vector<Run>& runs) {
    std::vector<double> times;
    std::vector<double> peaks;
    std::vector<double> libraries;
    for (const Run& run : runs) {
        times.push_back(run.Milliseconds);
        peaks.push_back(run.PeakMiB);
        libraries.push_back(static_cast<double>(run.Libraries));
    }
    return {Median(times), Median(peaks), Median(libraries)};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    std::string folder = argv[0];
    folder = folder.substr(0, folder.rfind('/') + 1);
    const std::string program = folder + "start_up_probe";
    const std::string bare = folder + "bare_window_probe";

    // One run of each first, not counted: the files are then in the page cache for both alike.
    Run first;
    if (!Start({program}, first)) {
        std::fprintf(stderr, "%s did not report its first paint\n", program.c_str());
        return 1;
    }
    const std::vector<std::string> bareArgs = {bare, std::to_string(first.Width),
                                               std::to_string(first.Height)};
    Run bareFirst;
    if (!Start(bareArgs, bareFirst)) {
        std::fprintf(stderr, "%s did not report its first paint\n", bare.c_str());
        return 1;
    }
    std::vector<std::string> captionArgs = bareArgs;
    captionArgs.push_back("Murray-Code generieren");
    std::vector<Run> programRuns;
    std::vector<Run> bareRuns;
    std::vector<Run> captionRuns;
    for (int i = 0; i < runs; ++i) {
        Run run;
        // In turns, so that a busy moment of the machine falls on all alike.
        if (Start({program}, run)) {
            programRuns.push_back(run);
        }
        if (Start(bareArgs, run)) {
            bareRuns.push_back(run);
        }
        if (Start(captionArgs, run)) {
            captionRuns.push_back(run);
        }
    }
    if (programRuns.empty() || bareRuns.empty() || captionRuns.empty()) {
        std::fprintf(stderr, "no run reported its first paint\n");
        return 1;
    }
    const Medians p = MediansOf(programRuns);
    const Medians b = MediansOf(bareRuns);
    const Medians c = MediansOf(captionRuns);
    std::printf("start-up to the first paint, %d x %d, medians of %zu, %zu and %zu runs\n",
                first.Width, first.Height, programRuns.size(), bareRuns.size(), captionRuns.size());
    std::printf("%-14s %10s %10s %10s\n", "", "time", "peak", "libraries");
    std::printf("%-14s %7.1f ms %6.1f MiB %10.0f\n", "telquinta", p.Milliseconds, p.PeakMiB,
                p.Libraries);
    std::printf("%-14s %7.1f ms %6.1f MiB %10.0f\n", "bare window", b.Milliseconds, b.PeakMiB,
                b.Libraries);
    std::printf("%-14s %7.1f ms %6.1f MiB %10.0f\n", "with a caption", c.Milliseconds, c.PeakMiB,
                c.Libraries);
    const double time = p.Milliseconds / b.Milliseconds;
    const double peak = p.PeakMiB / b.PeakMiB;
    std::printf("%-14s %9.2fx %9.2fx %10.0f\n", "ratio", time, peak, p.Libraries - b.Libraries);
    std::printf("%-14s %9.2fx %9.2fx %10.0f\n", "caption ratio", c.Milliseconds / b.Milliseconds,
                c.PeakMiB / b.PeakMiB, c.Libraries - b.Libraries);
    std::printf("target: time at most 1.25x (%s), peak at most 1.15x (%s)\n",
                time <= 1.25 ? "met" : "NOT met", peak <= 1.15 ? "met" : "NOT met");
    // The last runs of each: what the program maps that the bare window does not.
    std::printf("shared objects beside the bare window's:");
    int beside = 0;
    for (const std::string& name : programRuns.back().Files) {
        if (bareRuns.back().Files.count(name) == 0) {
            std::printf("\n  %s", name.c_str());
            ++beside;
        }
    }
    std::printf("%s\n", beside == 0 ? " none" : "");
    return 0;
}
