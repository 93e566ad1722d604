// A host-side conformance run over any plug-in library with an object type: each check loads
// the library afresh and speaks to it only through its exports and the records, as a host
// does, and judges what a host can judge of any type. Where it knows a type's own stored form
// (BSpline, BSplineChecks.h) it also hands the objects random values through that form.
// The command line runs every check in a child process of its own, so that a check that
// crashes cannot hide the others.
#pragma once

#include <string>
#include <vector>

namespace host {

struct CheckOutcome {
    bool passed = false;
    std::string detail;  // one line
};

struct ConformanceCheck {
    const char* name;
    const char* what;
    CheckOutcome (*run)(const std::string& pluginPath);
};

// Every check, in the order the table shows them.
const std::vector<ConformanceCheck>& conformanceChecks();

}  // namespace host
