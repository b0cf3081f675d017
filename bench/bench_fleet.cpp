// One codeplug written to N radios at once, each at the line's own speed
// (vmrsim --line-rate, one process with a terminal per radio), against the
// same write to one radio: the time of the fleet divided by the time of one,
// and the CPU time vmrtool spends per radio as a share of the wall time.
#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Lets posix_spawn pass this process's own environment on to vmrtool.
extern char** environ;

namespace {

// The outcome of one vmrtool run. ok is set only when the child was spawned, reaped and exited
// with status 0; on an earlier failure wall and cpu stay 0.
struct Run {
    bool ok = false;
    double wall = 0; // seconds
    double cpu = 0;  // user + system seconds of vmrtool
};

// Runs vmrtool write once, in a single process, with the first n devices as --port arguments and
// dir's Default.dat as the codeplug, so n must not exceed devices.size(). For n = 4 the arguments
// are vmrtool, write, --no-backup, four --port=… and the file. The time runs from just before the
// spawn to the reaping.
Run WriteFleet(const std::string& dir, const std::vector<std::string>& devices, std::size_t n) {
    std::vector<std::string> args = {dir + "/vmrtool", "write", "--no-backup"};
    for (std::size_t i = 0; i < n; ++i) args.push_back("--port=" + devices[i]);
    args.push_back(dir + "/Default.dat");
    std::vector<char*> argv;
    // argv points into the strings held by args, so args must outlive the spawn; posix_spawn needs
    // the trailing null.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tool's output goes to /dev/null so it does not mix with the figures printed here.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and also fills usage with its user and system CPU time.
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds and microseconds are added separately. For example, user 1 s 600000 µs and system 0
    // s 500000 µs give 1 + 1.1 = 2.1 s.
    run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string dir = QCoreApplication::applicationDirPath().toStdString();
    // vmrsim is asked for as many links as the largest fleet below has radios.
    constexpr std::size_t kMost = 16;
    QProcess sim;
    sim.setProgram(QString::fromStdString(dir + "/vmrsim"));
    sim.setArguments({"--line-rate", "--links", QString::number(kMost)});
    sim.start();
    std::vector<std::string> devices;
    // Each line vmrsim prints is one device path. Every wait allows 5 s for more output, so a
    // silent vmrsim ends the loop short of 16 and the run stops.
    if (sim.waitForStarted(5000))
        while (devices.size() < kMost && (sim.canReadLine() || sim.waitForReadyRead(5000)))
            while (sim.canReadLine() && devices.size() < kMost)
                devices.push_back(QString::fromUtf8(sim.readLine()).trimmed().toStdString());
    if (devices.size() < kMost) {
        std::fprintf(stderr, "bench_fleet: vmrsim did not start %zu radios\n", kMost);
        return 1;
    }
    int failures = 0;
    // The one-radio write is the baseline that every fleet figure is divided by, so the run ends
    // without it.
    const Run one = WriteFleet(dir, devices, 1);
    if (!one.ok) {
        std::fprintf(stderr, "bench_fleet: the write to one radio failed\n");
        return 1;
    }
    std::printf("fleet write, 1 radio: %.2f s, CPU %.2f%% of wall\n", one.wall,
                100.0 * one.cpu / one.wall);
    for (std::size_t n : {4u, 8u, 16u}) {
        const Run r = WriteFleet(dir, devices, n);
        if (!r.ok) {
            std::fprintf(stderr, "bench_fleet: the write to %zu radios failed\n", n);
            ++failures;
            continue;
        }
        // For example, one radio at 30 s and 16 radios at 33 s give a ratio of 1.100. CPU of 4.8 s
        // over 16 radios in 30 s of wall time gives 1.00% per radio.
        std::printf("fleet write, %zu radios: %.2f s, ratio %.3f to one radio, "
                    "CPU per radio %.2f%% of wall\n",
                    n, r.wall, r.wall / one.wall, 100.0 * r.cpu / static_cast<double>(n) / r.wall);
    }
    std::fflush(stdout);
    // terminate lets vmrsim end on its own; kill follows if it is still running after 3 s.
    sim.terminate();
    if (!sim.waitForFinished(3000)) sim.kill();
    // The exit status is 1 if any fleet size failed, though every size was still attempted.
    return failures == 0 ? 0 : 1;
}
