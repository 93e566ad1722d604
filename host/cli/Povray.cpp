/*
 * Runs POV-Ray on a scene file and turns the outcome into an exit code and, on failure, one
 * message. renderWithPovray first makes sure that the program is found and that both file names
 * can be quoted, since fileOption picks its quote on the strength of that check. While the program
 * runs, its output feeds Progress piece by piece; if no picture comes of it, povrayError searches
 * the collected output for the reason.
 */
#include "host/cli/Povray.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/system/Console.h"
#include "host/scene/PovScene.h"
#include "host/system/Process.h"
#include "host/cli/common/Command.h"
#include "host/cli/common/OutputFile.h"

namespace cli {
namespace {

// POV-Ray's "Rendered A of B pixels (P%)" lines, shown as they come: in place on a terminal,
// else one line per tenth.
class Progress {
public:
    Progress(bool quiet, const std::string& command)
        : quiet(quiet), inPlace(host::stderrIsTerminal()), prefix("olvenar " + command + ": ") {}
    ~Progress() {
        if (shownInPlace) std::fputs("\n", stderr);
    }
    // A piece of output may stop in the middle of a line, so the unfinished line is kept from call
    // to call. A carriage return ends a line too, and the empty line that "\r\n" leaves is ignored
    // by takeLine. Past 200 characters the rest of a line is dropped, which bounds the memory.
    void see(const char* text, size_t length) {
        if (quiet) return;
        for (size_t i = 0; i < length; ++i) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                takeLine();
                line.clear();
            } else if (line.size() < 200) {
                line += c;
            }
        }
    }

private:
    void takeLine() {
        const size_t open = line.find("pixels (");
        if (line.rfind("Rendered ", 0) != 0 || open == std::string::npos) return;
        // The 8 skips "pixels (", and atoi stops at the percent sign: "Rendered 1200 of 4800
        // pixels (25%)" gives 25.
        const int percent = std::atoi(line.c_str() + open + 8);
        if (inPlace) {
            std::fprintf(stderr, "\r%s%3d%%", prefix.c_str(), percent);
            std::fflush(stderr);
            shownInPlace = true;
        } else if (percent / 10 > lastTenth) {
            // Off a terminal 37 gives tenth 3 and prints 30%, 38 then prints nothing, and 0 to 9
            // never print because lastTenth starts at 0.
            lastTenth = percent / 10;
            std::fprintf(stderr, "%s%d%%\n", prefix.c_str(), lastTenth * 10);
        }
    }

    bool quiet, inPlace, shownInPlace = false;
    int lastTenth = 0;
    std::string prefix, line;
};

// A file option as POV-Ray reads it whole, blanks and all: "+Iname" with the name quoted.
std::string fileOption(const char* option, const std::string& path) {
    // Double quotes unless the name holds one: a"b.pov becomes +I'a"b.pov'. A name with both kinds
    // must have been refused by povrayCanName before.
    const char quote = path.find('"') == std::string::npos ? '"' : '\'';
    return option + std::string(1, quote) + path + quote;
}

// Whether the line of POV-Ray's output names a failure ("Error", "Failed to ...", in any case).
bool namesFailure(const std::string& line) {
    std::string lower = line;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("error") != std::string::npos || lower.find("failed") != std::string::npos;
}

}  // namespace

bool povrayCanName(const std::string& path) {
    return path.find('"') == std::string::npos || path.find('\'') == std::string::npos;
}

int failPovrayName(const std::string& path) {
    return failInput("POV-Ray cannot be given " + path + ": it reads a file name in quotes, and this one holds both \" and '");
}

std::string povrayError(const std::string& output) {
    std::string text;
    // Progress lines end in carriage returns; as newlines they no longer run into the error text
    // that follows them.
    for (char c : output) text += c == '\r' ? '\n' : c;
    // The last "File '" is taken, so an earlier mention of a file does not hide the final error.
    const size_t file = text.rfind("File '");
    if (file != std::string::npos) {
        const size_t at = text.find("' line ", file);
        if (at != std::string::npos) {
            size_t end = text.find('\n', at);
            std::string message = text.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
            // POV-Ray wraps a long message onto lines that begin with a blank.
            while (end != std::string::npos && end + 1 < text.size() && text[end + 1] == ' ') {
                const size_t next = text.find('\n', end + 1);
                // The leading blank is copied along and keeps the joined words apart.
                message += text.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
                end = next;
            }
            const size_t colon = message.find(':');
            if (colon != std::string::npos) return "line " + message.substr(0, colon) + " of the scene:" + message.substr(colon + 1);
            return message;
        }
    }
    // Else the first line that names a failure.
    std::string reason, line;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line = text.substr(start, end - start);
        // The first match wins, and a line about the user configuration file is passed over even
        // when it names a failure.
        if (namesFailure(line) && reason.empty() && line.find("user configuration file") == std::string::npos) reason = line;
        start = end + 1;
    }
    return reason.empty() ? "POV-Ray said nothing about why" : reason;
}

int renderWithPovray(const RenderJob& job) {
    const std::string povray = host::findPovray();
    if (povray.empty()) return failOutput("POV-Ray is not installed (no povray program on PATH)");
    for (const std::string* path : {&job.scene, &job.picture})
        if (!povrayCanName(*path)) return failPovrayName(*path);
    // POV-Ray keeps the state of a render beside its picture while it runs.
    const size_t dot = job.picture.rfind('.');
    // For out.png this is out.pov-state, handed over before the run starts.
    removeAtEnd(job.picture.substr(0, dot) + ".pov-state");
    Progress progress(job.quiet, job.command);
    const host::ProgramRun run = host::runProgram(
        povray,
        {fileOption("+I", job.scene), fileOption("+O", job.picture), "+W" + std::to_string(job.width), "+H" + std::to_string(job.height),
         "-D", "+A", "+FN"},
        [&](const char* text, size_t length) { progress.see(text, length); });
    if (!run.started) return failOutput(run.error);
    // Opened at its end, so that tellg gives the size: a missing or empty picture counts as a
    // failure even when the exit code is 0.
    std::ifstream picture(job.picture, std::ios::binary | std::ios::ate);
    const bool made = picture && picture.tellg() > 0;
    if (run.exitCode == 0 && made) return kSuccess;
    std::string message = "POV-Ray made no picture: " + povrayError(run.output);
    message += job.keptAs.empty() ? " (--keep-scene FILE keeps the scene)" : " (the scene is kept in " + job.keptAs + ")";
    return failOutput(message);
}

}  // namespace cli
