// The crash drill: runs the game headless with the bot playing and doing every other saving action
// (--autoplay --save-chores), kills it with SIGKILL at a random moment, starts it again on the same data
// folder, and after every kill checks that every file parses and that no progress went back. Some runs
// are offline, so queued events are killed mid-delivery too. Independent chains (a data folder each)
// run side by side.
//
//   crashdrill [--kills N] [--chains C] [--seed S] [--game PATH] [--keep]
#include "SavedState.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Long enough for the start and a few levels; most kills land in play, some in the start's loading.
constexpr int MIN_RUN_MS = 30;
constexpr int MAX_RUN_MS = 1200;
constexpr double OFFLINE_SHARE = 0.3;

struct Options {
    int kills = 100;
    int chains = 4;
    unsigned seed = 1;
    std::string game;
    bool keep = false;
};

struct ChainResult {
    int kills = 0;
    int offlineRuns = 0;
    int exitedEarly = 0;
    int tornLines = 0;
    int level = 0;
    int skins = 0;
    size_t events = 0;
    std::vector<std::string> failures;
};

std::string GameBeside() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "zapwell").string();
}

// Starts the game on the folder; its output goes to run.log beside the folder.
pid_t Spawn(const Options& o, const std::string& folder, bool offline) {
    std::vector<std::string> args = {o.game, "--headless", "--autoplay", "--save-chores", "--levels", "1000000",
                                     "--data-dir", folder};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ZAPWELL_NETWORK=", 16) != 0) env.emplace_back(*e);
    if (offline) env.emplace_back("ZAPWELL_NETWORK=offline");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = folder + ".log";
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, o.game.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

void RunChain(const Options& o, int chain, int kills, const std::string& folder, ChainResult& r) {
    std::mt19937 random(o.seed * 7919u + static_cast<unsigned>(chain));
    std::uniform_int_distribution<int> runMs(MIN_RUN_MS, MAX_RUN_MS);
    std::bernoulli_distribution offline(OFFLINE_SHARE);
    std::filesystem::create_directories(folder);
    SavedState earlier = SavedState::Read(folder);
    // Every run ends in a kill unless the bot stopped first; those runs do not count.
    for (int k = 0; r.kills < kills && k < 2 * kills; ++k) {
        const bool off = offline(random);
        r.offlineRuns += off;
        pid_t pid = Spawn(o, folder, off);
        if (pid < 0) {
            r.failures.push_back("could not start " + o.game);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs(random)));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // The bot may stop by itself (a stalled level ends its run); only a crash is a fault.
            ++r.exitedEarly;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                r.failures.push_back("run " + std::to_string(k + 1) + " crashed (status " + std::to_string(status) +
                                     "); see " + folder + ".log");
        } else {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++r.kills;
        }
        SavedState later = SavedState::Read(folder);
        std::vector<std::string> found = later.faults;
        for (const std::string& back : SavedState::Regressions(earlier, later))
            found.push_back(back);
        for (const std::string& f : found)
            r.failures.push_back("chain " + std::to_string(chain) + ", kill " + std::to_string(k + 1) + ": " + f);
        if (!found.empty()) return; // the folder is kept as it is for a person to look at
        r.tornLines += later.tornEventLines;
        earlier = std::move(later);
    }
    r.level = earlier.level;
    r.skins = static_cast<int>(std::count(earlier.skinsUnlocked.begin(), earlier.skinsUnlocked.end(), true));
    r.events = earlier.eventIds.size();
    // A drill whose game never got to save is no drill.
    if (r.level <= 1 || r.skins <= 1 || r.events == 0)
        r.failures.push_back("chain " + std::to_string(chain) + " saved too little to prove anything (level " +
                             std::to_string(r.level) + ", " + std::to_string(r.skins) + " skins, " +
                             std::to_string(r.events) + " events)");
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--kills" && v) o.kills = std::atoi(argv[++i]);
        else if (a == "--chains" && v) o.chains = std::atoi(argv[++i]);
        else if (a == "--seed" && v) o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--game" && v) o.game = argv[++i];
        else if (a == "--keep") o.keep = true;
        else return false;
    }
    if (o.game.empty()) o.game = GameBeside();
    return o.kills > 0 && o.chains > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: crashdrill [--kills N] [--chains C] [--seed S] [--game PATH] [--keep]\n");
        return 2;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "zapwell-crashdrill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const std::string work = pattern;
    const auto start = std::chrono::steady_clock::now();
    std::vector<ChainResult> results(static_cast<size_t>(o.chains));
    std::vector<std::thread> threads;
    for (int c = 0; c < o.chains; ++c) {
        const int kills = o.kills / o.chains + (c < o.kills % o.chains ? 1 : 0);
        threads.emplace_back(RunChain, std::cref(o), c, kills, work + "/chain" + std::to_string(c),
                             std::ref(results[static_cast<size_t>(c)]));
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int kills = 0, offline = 0, torn = 0, early = 0;
    size_t events = 0;
    std::vector<std::string> failures;
    std::string levels, skins;
    for (const ChainResult& r : results) {
        skins += (skins.empty() ? "" : " ") + std::to_string(r.skins);
        kills += r.kills;
        offline += r.offlineRuns;
        torn += r.tornLines;
        early += r.exitedEarly;
        events += r.events;
        levels += (levels.empty() ? "" : " ") + std::to_string(r.level);
        failures.insert(failures.end(), r.failures.begin(), r.failures.end());
    }
    std::printf("crashdrill: %d kills in %d chains, %.1f s (%.1f kills/s); %d offline runs; levels reached %s; "
                "skins unlocked %s; %zu events delivered, none twice; %d cut last event lines; %d runs ended by "
                "themselves before their kill; %zu faults\n",
                kills, o.chains, seconds, kills / seconds, offline, levels.c_str(), skins.c_str(), events, torn, early,
                failures.size());
    for (const std::string& f : failures)
        std::printf("crashdrill: FAULT %s\n", f.c_str());
    if (failures.empty() && !o.keep) {
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    } else {
        std::printf("crashdrill: the data folders are kept in %s\n", work.c_str());
    }
    return failures.empty() ? 0 : 1;
}
