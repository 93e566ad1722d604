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

// POV-Ray reads no number longer than 255 characters ("String too long"), and the export writes
// every number in full with four decimals. The largest coordinate of a control point that keeps
// every number the export writes readable: see SceneOptions.cpp.
constexpr double kLargestCoordinate = 1e249;

// Refuses, before anything is written, objects that POV-Ray could not read: names the first
// control point with a coordinate of kLargestCoordinate or more in magnitude and where it comes
// from (the object's description, or --points). Returns 0, or the exit code of bad input.
int refuseUnreadableNumbers(host::ReferenceHost& host, const Given& given, const std::vector<host::HostObject*>& made);

}  // namespace cli
