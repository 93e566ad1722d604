// Options shared by the commands that export objects: --container for the scene's container of
// each object, --points for control points from a text file or standard input.
#pragma once

#include <string>
#include <vector>

#include "host/PovScene.h"
#include "host/cli/Command.h"

namespace cli {

// Takes "--container merge|union|mesh2" from args (merge when absent). Returns 0, or the exit
// code of bad input after saying why.
int takeContainer(Arguments& args, host::Container& container);

// Takes "--points FILE|-" from args. Returns true when it was given (path set).
bool takePoints(Arguments& args, std::string& path);

// Makes the objects of a command: one from each description file, as openObjects does; with
// points (pointsPath not empty) the points replace those of the one description, which may then
// be left out (the defaults). Returns 0, or the exit code of bad input after saying why.
int openObjectsWithPoints(host::ReferenceHost& host, const Arguments& descriptionFiles, const std::string& pointsPath,
                          std::vector<host::HostObject*>* made = nullptr);

// Writes an exported text to standard output as the plug-in hands it over. Returns 0, or 1
// after one line that says why the output could not be written.
int finishOutput(host::FileTarget& output);

}  // namespace cli
