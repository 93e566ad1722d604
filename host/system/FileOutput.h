// Writing to a stdio file's descriptor, past the file's own buffer: for text that the caller has
// gathered in large blocks already.
#pragma once

#include <cstddef>
#include <cstdio>

namespace host {

// Writes all of data to the file's descriptor, carrying on after a short write; false, with
// errno set, when the system refuses. A file without a descriptor (a stream in memory) is
// written through stdio. What stdio still holds for the file is to be flushed first.
bool writeToDescriptor(std::FILE* file, const char* data, size_t length);

}  // namespace host
