// Headless built-in window classes.
#include "platform/headless/WindowTable.h"

namespace platform {
namespace headless {

WindowProc builtInClassProcedure(const std::string&) { return nullptr; }

}  // namespace headless
}  // namespace platform
