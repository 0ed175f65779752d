// The program's start-up and memory, measured on the built program itself (build/siegedrop),
// run as a child process: its CPU time (user and system) and its peak resident memory, from
// the kernel's own account of the child. What we aim for, pinned to one core (taskset -c N):
// - headless, start-up to the first frame: at most 0.15 s of CPU;
// - headless, a whole autoplayed level 3: at most 0.3 s of CPU;
// - headless, the 12-level campaign: a peak of at most 48 MiB;
// - a window (SDL's offscreen driver, OpenAL's null output), start-up to the first drawn
//   frame with the sounds already kept in the data folder: at most 0.5 s of wall time
//   (measured to the program's end after that frame, so a little more); a window's run of
//   level 3: a peak of at most 120 MiB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kProgram = std::string(SIEGEDROP_BINARY_DIR) + "/siegedrop";

struct ChildRun {
    bool ok = false;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    double peakMiB = 0.0;
};

// The peak resident memory of the running program (VmHWM), once the child has become it;
// 0 before.
long ProgramPeakKiB(pid_t child) {
    const std::string proc = "/proc/" + std::to_string(child) + "/";
    std::ifstream comm(proc + "comm");
    std::string name;
    if (!std::getline(comm, name) || name != "siegedrop") return 0;
    std::ifstream status(proc + "status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

ChildRun RunProgram(std::vector<std::string> args, bool window) {
    args.insert(args.begin(), kProgram);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (window) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
        }
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    if (child < 0) return run;
    // The kernel's own peak for a child counts the copy of this (large) process it was
    // forked from, so the program's peak is read from its status while it runs instead: a
    // high-water mark, so only the last few milliseconds could be missed.
    int status = 0;
    rusage usage{};
    long peakKiB = 0;
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) return run;
        peakKiB = std::max(peakKiB, ProgramPeakKiB(child));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMiB = static_cast<double>(peakKiB) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "siegedrop-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Runs the program once per iteration with a fresh (or, with `warm`, an already used) data
// folder and reports the child's figures.
void MeasureProgram(benchmark::State& state, const std::vector<std::string>& args, bool window, bool warm) {
    DataFolder shared;
    if (warm && !RunProgram({"--data-dir", shared.Path(), "--frames", "1"}, window).ok) {
        state.SkipWithError("the warm-up run failed");
        return;
    }
    std::vector<double> cpu, wall, peak;
    for (auto _ : state) {
        DataFolder fresh;
        std::vector<std::string> full = args;
        full.push_back("--data-dir");
        full.push_back(warm ? shared.Path() : fresh.Path());
        const ChildRun run = RunProgram(full, window);
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu.push_back(run.cpuSeconds);
        wall.push_back(run.wallSeconds);
        peak.push_back(run.peakMiB);
    }
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    state.counters["cpu_s"] = mean(cpu);
    state.counters["wall_s"] = mean(wall);
    state.counters["peak_MiB"] = mean(peak);
}

void BM_StartUpHeadless(benchmark::State& state) {
    MeasureProgram(state, {"--headless", "--frames", "1"}, false, false);
}
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_HeadlessLevel3(benchmark::State& state) {
    MeasureProgram(state, {"--headless", "--autoplay", "--level", "3", "--seed", "1"}, false, false);
}
BENCHMARK(BM_HeadlessLevel3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_HeadlessCampaignMemory(benchmark::State& state) {
    MeasureProgram(state, {"--headless", "--autoplay", "--seed", "1", "--until-level", "12"}, false, false);
}
BENCHMARK(BM_HeadlessCampaignMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_StartUpWindowWarm(benchmark::State& state) {
    MeasureProgram(state, {"--frames", "1"}, true, true);
}
BENCHMARK(BM_StartUpWindowWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_WindowLevel3Memory(benchmark::State& state) {
    MeasureProgram(state, {"--autoplay", "--level", "3", "--seed", "1", "--frames", "900"}, true, false);
}
BENCHMARK(BM_WindowLevel3Memory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
