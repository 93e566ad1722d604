/*
 * Finds programs and runs them with CreateProcess, handing each child a single command line in
 * which quoted has protected the arguments. runProgram gathers the output through a pipe before it
 * waits for the exit code, while handOver lends the child this process's own standard handles and
 * waits in its place. Both publish the process handle in runningChild while they wait, which is
 * what stopRunningChild terminates.
 */
#include <windows.h>

#include <cstdio>

#include "host/system/Process.h"

namespace host {
namespace {

// Null means no child. runProgram and handOver clear it before they close the handle, so a later
// stop finds null and not a stale handle.
HANDLE volatile runningChild = nullptr;

// One argument quoted for CreateProcess by the rules of the C runtime's command-line parser:
// backslashes are literal except before a quote, where they are doubled.
std::string quoted(const std::string& argument) {
    // An empty argument must be quoted or it would vanish from the command line. A word without
    // blanks, tabs or quotes goes as it stands, backslashes included.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string text = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character is known. Before a quote, n of them
        // become 2n + 1, the last one escaping the quote: one backslash and a quote become three
        // backslashes and a quote.
        if (c == '"') text.append(backslashes * 2 + 1, '\\');
        else text.append(backslashes, '\\');
        backslashes = 0;
        text += c;
    }
    // Trailing backslashes end up before the closing quote, so they are doubled too; otherwise the
    // last one would escape it.
    text.append(backslashes * 2, '\\');
    text += '"';
    return text;
}

bool isFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::string findOnPath(const std::string& program) {
    if (program.empty()) return "";
    if (program.find_first_of("\\/") != std::string::npos) return isFile(program) ? program : "";
    char found[MAX_PATH];
    const DWORD length = SearchPathA(nullptr, program.c_str(), ".exe", sizeof found, found, nullptr);
    // When the buffer is too small, SearchPathA answers the size it needs, so a length at or above
    // the buffer's size is not a path.
    if (length == 0 || length >= sizeof found) return "";
    return found;
}

std::string programPath() {
    char buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // A path that does not fit is cut and answered with the full buffer size, so n equal to
    // MAX_PATH counts as a failure.
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

std::string programBeside(const std::string& name) {
    const std::string self = programPath();
    const size_t slash = self.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + name + ".exe";
}

void stopRunningChild() {
    HANDLE child = runningChild;
    if (child != nullptr) TerminateProcess(child, 1);
}

ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const OutputWatcher& onOutput) {
    ProgramRun run;
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        run.error = "cannot make a pipe: error " + std::to_string(GetLastError());
        return run;
    }
    // `inherit` made both ends inheritable; the child needs only the write end, so the read end is
    // taken back.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                 0, nullptr);

    std::string commandLine = quoted(path);
    for (const std::string& argument : arguments) commandLine += " " + quoted(argument);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // ReadFile reports the end only when no write handle is left, so this process gives up its own
    // before reading.
    CloseHandle(writeEnd);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    if (!started) {
        CloseHandle(readEnd);
        run.error = "cannot start " + path + ": error " + std::to_string(GetLastError());
        return run;
    }
    run.started = true;
    runningChild = process.hProcess;

    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        run.output.append(buffer, got);
        if (onOutput) onOutput(buffer, got);
    }
    CloseHandle(readEnd);

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    // A child ended by stopRunningChild reports 1, the code given to TerminateProcess.
    GetExitCodeProcess(process.hProcess, &code);
    runningChild = nullptr;
    run.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

int handOver(const std::string& path, const std::vector<std::string>& arguments, std::string& error) {
    std::string commandLine = quoted(path);
    for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    const DWORD which[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE* slots[3] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
    for (int i = 0; i < 3; ++i) {
        *slots[i] = GetStdHandle(which[i]);
        if (*slots[i] != nullptr && *slots[i] != INVALID_HANDLE_VALUE)
            SetHandleInformation(*slots[i], HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    // Text still buffered here goes out first, so that it stands before the child's on the shared
    // streams.
    std::fflush(nullptr);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        error = "cannot start " + path + ": error " + std::to_string(GetLastError());
        return -1;
    }
    runningChild = process.hProcess;  // a stop of this program stops it too
    WaitForSingleObject(process.hProcess, INFINITE);
    runningChild = nullptr;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace host
