// Start-up of Brevio against a bare Qt Widgets window, started in turns, round after round:
//   xvfb-run -a -s "-noreset -screen 0 1280x1024x24" build/bench/brevio-bench-startup [--rounds N]
//   build/bench/brevio-bench-startup --platform offscreen [--rounds N]
// -noreset: without it the X server starts itself over each time a program leaves it, as no
// desktop's server does, and the next program waits for that.
// Brevio runs on a copy of the program folder in a temporary folder. Both programs mark, on the
// monotonic clock, when their first window is exposed and when they are ready (see
// src/app/StartupMarks.h); memory and shared libraries are read from /proc at the ready mark.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Measures how long Brevio takes to start by running it and a bare window as child processes, one
// after the other, and comparing the medians. Each child gets the write end of a pipe as
// descriptor 3 and writes lines of a mark name and a monotonic time in nanoseconds. The parent
// turns them into milliseconds since the spawn, reads /proc while the child is still alive, then
// ends it before the next one starts. The runs are reduced to medians and quartiles, printed, and
// set against the goals. A missed goal is only printed and does not change the exit code.
extern char **environ;

namespace fs = std::filesystem;

namespace {

// The splash stays at least this long: what start-up may not shorten.
constexpr double SplashFloorMs = 1000.0;
// The goals, against the bare window.
constexpr double ReadyGoal = 1.3;
// The two time goals are ratios to the bare window's medians; the memory goal is an absolute
// figure for Brevio alone.
constexpr double ShownGoal = 1.2;
constexpr double MemoryGoalMb = 50.0;

// NAN means not measured. The read loop in runOnce relies on it, as it goes on until readyMs holds
// a number.
struct Run {
    double shownMs = NAN;
    double readyMs = NAN;
    double rssMb = NAN;
    double hwmMb = NAN;
    std::set<std::string> libraries;
};

// This clock is common to all processes of the machine, so a time taken here can be subtracted
// from one taken in the child.
double monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "brevio-bench-startup: %s\n", what.c_str());
    std::exit(1);
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Finds a line such as "VmRSS:   51200 kB" and returns 51200 / 1024 = 50.0. The colon in the
// prefix makes the whole key match, and strtod skips the blanks and stops at the unit. Gives NAN
// when the key or the file is not there.
double statusMb(pid_t pid, const char *key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
    }
    return NAN;
}

// Files mapped into the process whose name is that of a shared library.
std::set<std::string> sharedLibraries(pid_t pid)
{
    // One library is mapped in several segments, each with its own line; the set keeps its path
    // once.
    std::set<std::string> found;
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(in, line)) {
        // The columns before the path hold no slash, so the first one starts the path. Lines
        // without a slash are anonymous or special mappings.
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        std::string path = line.substr(slash);
        // The kernel adds this suffix when the mapped file has been unlinked; without it the path
        // compares equal to that of an ordinary mapping.
        const size_t deleted = path.find(" (deleted)");
        if (deleted != std::string::npos)
            path.erase(deleted);
        const std::string name = fs::path(path).filename().string();
        // The ".so" must end the name or be followed by a dot: libc.so.6 counts, a name ending in
        // ".sock" does not.
        const size_t so = name.find(".so");
        if (so != std::string::npos && (so + 3 == name.size() || name[so + 3] == '.'))
            found.insert(path);
    }
    return found;
}

// Asks the child to end and polls for up to 500 x 10 ms, five seconds, before killing it. Either
// way waitpid reaps it, so no zombie is left and the next run does not overlap this one.
void stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Starts one program and reads its marks; the process ends once it is ready.
Run runOnce(const std::string &program, const std::string &platform)
{
    // With close-on-exec the child loses both original ends; it keeps only the copy made as
    // descriptor 3, which does not inherit the flag.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        fail("no pipe");

    std::vector<std::string> env;
    // Inherited values of the two variables are dropped first, since a name present twice would
    // leave open which one the child reads.
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("BREVIO_STARTUP_MARKS=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("BREVIO_STARTUP_MARKS=3");
    env.push_back("QT_QPA_PLATFORM=" + platform);
    // Holds pointers into the strings of env, so env must not change from here until the spawn.
    // The list ends with a null pointer, as the call requires.
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string argv0 = program;
    char *argv[] = {argv0.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 is the number announced in BREVIO_STARTUP_MARKS; change both together.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    // Taken before the spawn, so creating the process and loading its libraries count as start-up
    // time.
    const double start = monotonicMs();
    // Returns the error number itself, which is why strerror is given the result and not errno.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0)
        fail("cannot start " + program + ": " + std::strerror(spawned));

    Run run;
    std::string pending;
    // Ends at the ready mark, at end of file, on an error, or when 30 seconds pass without data.
    // That limit applies to each wait, not to the whole start.
    while (std::isnan(run.readyMs)) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // Zero means the child has closed its end, usually by exiting. This can be seen only
        // because the parent closed its own write end after the spawn.
        if (n <= 0)
            break;
        // A read may stop in the middle of a mark, so text without its line end waits here for the
        // next read.
        pending.append(buffer, size_t(n));
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::istringstream line(pending.substr(0, eol));
            pending.erase(0, eol + 1);
            std::string what;
            long long ns = 0;
            line >> what >> ns;
            // A mark of 5000250000000 ns with a start of 5000000 ms gives 250 ms.
            const double ms = double(ns) / 1e6 - start;
            if (what == "shown")
                run.shownMs = ms;
            else if (what == "ready")
                run.readyMs = ms;
        }
    }
    // The /proc entries have to be read before stop, while the process still exists. VmHWM is the
    // peak of resident memory up to then, VmRSS its present size.
    if (!std::isnan(run.readyMs)) {
        run.rssMb = statusMb(pid, "VmRSS");
        run.hwmMb = statusMb(pid, "VmHWM");
        run.libraries = sharedLibraries(pid);
    }
    ::close(fds[0]);
    // Comes before the check for failure, so that a child that never got ready is ended too.
    stop(pid);
    if (std::isnan(run.readyMs))
        fail(program + " never became ready (is a display there? try xvfb-run, or --platform offscreen)");
    return run;
}

// Takes a copy because it sorts. Needs at least one value; an even count gives the mean of the
// middle two.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Interpolates between neighbours: with 15 values and q = .25 the position is 3.5, halfway between
// the fourth and fifth smallest. The upper index is held at the last element. Needs at least one
// value.
double quartile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t low = size_t(std::floor(at));
    const size_t high = std::min(values.size() - 1, low + 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

struct Summary {
    double shown, shownQ1, shownQ3, ready, readyQ1, readyQ3, rss, hwm;
    size_t libraries;
};

Summary summarise(const std::vector<Run> &runs)
{
    std::vector<double> shown, ready, rss, hwm, libs;
    for (const Run &r : runs) {
        shown.push_back(r.shownMs);
        ready.push_back(r.readyMs);
        rss.push_back(r.rssMb);
        hwm.push_back(r.hwmMb);
        libs.push_back(double(r.libraries.size()));
    }
    // The values are matched to the fields of Summary by position, so both orders must change
    // together. With an even number of rounds a median library count may end in .5, which the cast
    // cuts off.
    return {median(shown),        quartile(shown, .25), quartile(shown, .75), median(ready),       quartile(ready, .25),
            quartile(ready, .75), median(rss),          median(hwm),          size_t(median(libs))};
}

// A copy of the program folder, so that the run neither holds the real folder's lock nor writes
// into its log.
std::string copyProgramFolder(const fs::path &program)
{
    // A writable array, because mkdtemp replaces the X's in place with the name it created.
    char pattern[] = "/tmp/brevio-startup-XXXXXX";
    if (!::mkdtemp(pattern))
        fail("no temporary folder");
    const fs::path folder = pattern;
    // Lock and log files among others stay behind. Subfolders are not copied either, since the
    // loop takes regular files only.
    const std::set<std::string> left = {"Brevio.lock", "TQ_Err.Log", "kadrel", "ostrin", "Kadrel.log"};
    for (const fs::directory_entry &entry : fs::directory_iterator(program.parent_path())) {
        if (entry.is_regular_file() && !left.count(entry.path().filename().string()))
            fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    return (folder / program.filename()).string();
}

void printRow(const char *name, const Summary &s)
{
    std::printf("%-22s %8.1f (%6.1f-%6.1f) %8.1f (%6.1f-%6.1f) %9.1f %9.1f %6zu\n", name, s.shown, s.shownQ1, s.shownQ3,
                s.ready, s.readyQ1, s.readyQ3, s.rss, s.hwm, s.libraries);
}

// Lower is better and reaching the goal exactly counts as met. A NAN value compares false and so
// prints as MISSED.
void printGoal(const char *what, double value, double goal, const char *unit)
{
    std::printf("  %-52s %7.2f%s  goal %s %.2f%s  %s\n", what, value, unit, "<=", goal, unit,
                value <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char *argv[])
{
    int rounds = 15;
    std::string platform = "xcb";
    bool listLibraries = false;
    fs::path program = BREVIO_PROGRAM_DIR "/brevio";
    // Looked up beside the running executable, so the current directory does not matter.
    fs::path bare = fs::canonical("/proc/self/exe").parent_path() / "brevio-bench-startup-bare";
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value falls through to the usage message. A round count
        // of zero or one that is not a number becomes 1, as the medians need a run.
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--platform" && i + 1 < argc)
            platform = argv[++i];
        else if (arg == "--program" && i + 1 < argc)
            program = argv[++i];
        else if (arg == "--libraries")
            listLibraries = true;
        else
            fail("usage: brevio-bench-startup [--rounds N] [--platform xcb|offscreen] [--program PATH] [--libraries]");
    }
    if (platform == "xcb" && !std::getenv("DISPLAY"))
        fail("no DISPLAY: run under xvfb-run -a -s \"-noreset -screen 0 1280x1024x24\", or with --platform offscreen");

    const std::string copy = copyProgramFolder(program);
    const std::string loadBefore = loadAverage();

    // Caches warm (fonts, libraries), so that every counted turn starts alike.
    runOnce(bare.string(), platform);
    runOnce(copy, platform);

    std::vector<Run> bareRuns, brevioRuns;
    // The two programs alternate within a round, so a slow change in machine load touches both
    // about equally.
    for (int round = 0; round < rounds; ++round) {
        bareRuns.push_back(runOnce(bare.string(), platform));
        brevioRuns.push_back(runOnce(copy, platform));
    }
    const std::string loadAfter = loadAverage();
    // The parent of the copied program is the folder made by mkdtemp, so the whole copy goes.
    fs::remove_all(fs::path(copy).parent_path());

    const Summary b = summarise(bareRuns);
    const Summary p = summarise(brevioRuns);
    std::printf("Start-up, %d rounds in turns, platform %s; load average %s before, %s after\n", rounds,
                platform.c_str(), loadBefore.c_str(), loadAfter.c_str());
    std::printf("%-22s %8s %15s %8s %15s %9s %9s %6s\n", "medians (quartiles)", "shown ms", "", "ready ms", "",
                "VmRSS MB", "VmHWM MB", "libs");
    printRow("bare Qt Widgets window", b);
    printRow("brevio", p);
    std::printf("%-22s %8s %15s %8.1f\n", "brevio ready - floor", "", "", p.ready - SplashFloorMs);
    std::printf("Goals:\n");
    // The fixed splash time is taken off first: a ready median of 1400 ms leaves 400, and against
    // a bare 320 ms that is 1.25x, within the goal.
    printGoal("ready minus the 1000 ms floor, against bare ready", (p.ready - SplashFloorMs) / b.ready, ReadyGoal, "x");
    printGoal("splash shown, against the bare window shown", p.shown / b.shown, ShownGoal, "x");
    printGoal("memory (VmRSS) at the main window", p.rss, MemoryGoalMb, " MB");

    if (listLibraries) {
        const std::set<std::string> &mine = brevioRuns.back().libraries;
        const std::set<std::string> &theirs = bareRuns.back().libraries;
        std::vector<std::string> extra;
        // Needs both ranges sorted, which std::set guarantees. Just the last round of each program
        // is compared.
        std::set_difference(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(extra));
        std::printf("Libraries brevio loads beyond the bare window (%zu):\n", extra.size());
        for (const std::string &lib : extra)
            std::printf("  %s\n", lib.c_str());
    }
    return 0;
}
