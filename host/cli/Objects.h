// Opening what a command works on: the plug-in library, and the objects of the description
// files on its command line.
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

// Loads the plug-in built beside the program into `host` and makes one object from each
// description file ("-" for standard input), in order, with its values checked as the host's
// panel checks them. Returns 0, or the exit code of bad input after saying why.
int openObjects(host::ReferenceHost& host, const Arguments& descriptionFiles,
                std::vector<host::HostObject*>* made = nullptr, Points points = Points::Optional);

// The object as a description that every command reads back: all of its values, one line.
std::string objectJson(const host::BSplineValues& values);

// A plug-in named on the command line: a path without a folder is the file in the current one.
std::string pluginPathArgument(const std::string& given);

}  // namespace cli
