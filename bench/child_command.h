// A command of veltrona-cli run as a child process, as a user types it, with the figures the
// kernel keeps of it: wall and processor time and the peak of its resident memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace veltrona {

struct SFigures {
    double wall = 0; // s
    double cpu = 0;  // s, user and system
    long peakKb = 0; // largest resident set
    bool ok = false;
};

inline double CpuOf(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// veltrona-cli beside this benchmark.
inline std::filesystem::path CliBesideThisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "veltrona-cli";
}

// Runs words (the program first) and waits; ok when it exited with 0.
inline SFigures RunChild(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    SFigures figures;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return figures;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return figures;
    figures.wall = Since(start);
    figures.cpu = CpuOf(usage);
    figures.peakKb = usage.ru_maxrss;
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

} // namespace veltrona
