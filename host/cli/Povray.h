// Rendering a scene file with POV-Ray for the command line: its progress on standard error,
// its errors told with the line of the scene they are about.
#pragma once

#include <cstddef>
#include <string>

namespace cli {

struct RenderJob {
    std::string scene;     // the scene file POV-Ray reads (a name ending in .pov: of any other
                           // name POV-Ray reads NAME.pov when there is one)
    std::string picture;   // the PNG it writes (a name ending in .png)
    int width = 640, height = 480;
    bool quiet = false;    // no progress
    std::string command = "render";  // whose progress it is
    std::string keptAs;    // where the scene is kept for the user, or ""
};

// 0, or the exit code after one line saying why POV-Ray made no picture (1), or why it cannot
// be given a file (2).
int renderWithPovray(const RenderJob& job);

// Whether POV-Ray can be given the file's name whole: it reads a name in double quotes, or in
// single quotes, and so none that holds both.
bool povrayCanName(const std::string& path);
// The answer to a file that povrayCanName refused: exit code 2 after saying why.
int failPovrayName(const std::string& path);

// Whether the name can stand in a scene as the name of an object: a POV-Ray identifier (a
// letter, then letters, digits and underscores, 40 characters at most) that is not one of its
// reserved words. Else `why` says what is wrong.
constexpr size_t kIdentifierLength = 40;
bool isPovrayIdentifier(const std::string& name, std::string& why);

// The message of a POV-Ray run that failed, from its output: "line N of the scene: ERROR".
std::string povrayError(const std::string& output);

}  // namespace cli
