/*
 * Finds programs and runs them with posix_spawn, reading the child's output through one pipe until
 * it closes and then collecting the exit status. The child's process id sits in runningChild from
 * the spawn until it is reaped, so that stopRunningChild can end it while runProgram is blocked.
 * handOver goes another way: execv replaces this process, so there is no child to track.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/system/Process.h"

extern char** environ;

namespace host {
namespace {

// Shared with signal handlers, hence the type. 0 means no child; stopRunningChild turns away 0 and
// negative values because kill would take them for process groups.
volatile sig_atomic_t runningChild = 0;

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// argv of the program and its arguments; the words live in `words`.
std::vector<char*> argumentVector(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

std::string findOnPath(const std::string& program) {
    if (program.empty()) return "";
    if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : "";
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing colon yield a last empty entry: "/bin:" has size 5, and the second
    // turn starts at 5 and looks in ".".
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        // An empty entry names the current directory.
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return "";
}

std::string programPath() {
    char buffer[4096];
    // readlink adds no terminating null, so the string is built from the returned length. On
    // failure the path is empty and programBeside answers the bare name.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string programBeside(const std::string& name) {
    const std::string self = programPath();
    const size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + name;
}

void stopRunningChild() {
    const pid_t child = static_cast<pid_t>(runningChild);
    if (child <= 0) return;
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const OutputWatcher& onOutput) {
    ProgramRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        run.error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return run;
    }
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argumentVector(words);

    // The child runs in the foreground's process group, so that Ctrl-C reaches it too; its
    // signals are the defaults whatever this program has set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    // An ignored signal stays ignored across exec, so without this set the child would inherit the
    // SIGPIPE setting of reportClosedPipes.
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned == 0) runningChild = child;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the read loop: while it is open, read
    // reports no end of file and the loop would hang.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        run.error = "cannot start " + path + ": " + std::strerror(spawned);
        return run;
    }
    run.started = true;

    char buffer[4096];
    for (;;) {
        // Reading to the end before waiting keeps a child with much output from blocking on a full
        // pipe.
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) {
            run.output.append(buffer, static_cast<size_t>(got));
            if (onOutput) onOutput(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            runningChild = 0;
            run.error = std::string("lost track of ") + path + ": " + std::strerror(errno);
            return run;
        }
    }
    runningChild = 0;
    // A child ended by SIGTERM, signal 15, gives 143.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
    return run;
}

int handOver(const std::string& path, const std::vector<std::string>& arguments, std::string& error) {
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argumentVector(words);
    // A successful execv discards this process's stdio buffers, so pending output has to be
    // flushed first.
    std::fflush(nullptr);
    execv(path.c_str(), argv.data());
    error = "cannot start " + path + ": " + std::strerror(errno);
    return -1;
}

}  // namespace host
