// Opening what a command works on: the plug-in library, and the objects of the files on its
// command line.
#pragma once

#include <string>
#include <vector>

#include "host/cli/common/Command.h"
#include "host/bspline/StoredForm.h"
#include "host/plugin/ReferenceHost.h"

namespace cli {

// Whether an object needs points for what the command makes of it: a picture or a scene of an
// object without points would be empty.
enum class Points { Optional, Needed };

// Loads the chosen plug-in (chosenPluginPath) into `host` and makes one object from each file
// ("-" for standard input), in order. A file holds a BSpline description, whose values are
// checked as the host's panel checks them, or an object's stored form of any type, as one line
// of hex (what `olvenar stored` writes). Returns 0, or the exit code of bad input after saying
// why.
int openObjects(host::ReferenceHost& host, const Arguments& descriptionFiles,
                std::vector<host::HostObject*>* made = nullptr, Points points = Points::Optional);

// The object as a description that every command reads back: all of its values, one line.
std::string objectJson(const host::BSplineValues& values);

}  // namespace cli
