// Rendering a scene file with POV-Ray for the command line: its progress on standard error,
// its errors told with the line of the scene they are about.
#pragma once

#include <string>

namespace cli {

struct RenderJob {
    std::string scene;     // the scene file POV-Ray reads
    std::string picture;   // the PNG it writes (a name ending in .png)
    int width = 640, height = 480;
    bool quiet = false;    // no progress
    std::string command = "render";  // whose progress it is
    std::string keptAs;    // where the scene is kept for the user, or ""
};

// 0, or the exit code after one line saying why POV-Ray made no picture (1).
int renderWithPovray(const RenderJob& job);

// The message of a POV-Ray run that failed, from its output: "line N of the scene: ERROR".
std::string povrayError(const std::string& output);

}  // namespace cli
