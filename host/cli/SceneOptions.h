// Options shared by the commands that export objects: --container for the scene's container of
// each object, --points for control points from a text file or standard input.
#pragma once

#include <string>
#include <vector>

#include "host/scene/PovScene.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"

namespace cli {

// The --container and --points options, for the commands' usage tables.
Option containerOption();
Option pointsOption();

// The --container given (merge when absent). Returns 0, or the exit code of bad input after
// saying why.
int containerOf(const Given& given, host::Container& container);

// Makes the objects of a command: one from each description file, as openObjects does; with
// --points the points replace those of the one description, which may then be left out (the
// defaults). Returns 0, or the exit code of bad input after saying why.
int openObjectsWithPoints(host::ReferenceHost& host, const Given& given, std::vector<host::HostObject*>* made,
                          Points points);

}  // namespace cli
