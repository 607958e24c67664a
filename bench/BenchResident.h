#pragma once
// The memory a program holds with the processes it started (the browser engine's among them):
// the proportional set size (Pss of /proc/<pid>/smaps_rollup) of the process and of all its
// descendants, in kB. Pss shares each page among the processes that map it, so the libraries
// every engine process maps count once and the sum is what the tree takes of the machine's
// memory; a plain sum of resident sizes would count them once per process.

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace benchresident {

inline long long PssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Pss:", 0) == 0) return std::atoll(line.c_str() + 4);
    return 0;
}

// Parent of every running process.
inline std::map<pid_t, pid_t> Parents() {
    std::map<pid_t, pid_t> out;
    DIR* proc = ::opendir("/proc");
    if (!proc) return out;
    while (dirent* e = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && state != 'Z')
            out[pid] = static_cast<pid_t>(ppid);
    }
    ::closedir(proc);
    return out;
}

// The process and its descendants, in kB; `processes` gets how many were counted.
inline long long TreePssKb(pid_t root, int* processes = nullptr) {
    const std::map<pid_t, pid_t> parents = Parents();
    std::vector<pid_t> tree{root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, ppid] : parents)
            if (ppid == tree[i]) tree.push_back(pid);
    long long kb = 0;
    for (pid_t pid : tree) kb += PssKb(pid);
    if (processes) *processes = static_cast<int>(tree.size());
    return kb;
}

}  // namespace benchresident
