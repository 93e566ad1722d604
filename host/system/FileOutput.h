// Writing to a stdio file's descriptor, past the file's own buffer: for text that the caller has
// gathered in large blocks already; and making the new files that such text goes to.
#pragma once

#include <cstddef>
#include <cstdio>

namespace host {

// Writes all of data to the file's descriptor, carrying on after a short write; false, with
// errno set, when the system refuses. A file without a descriptor (a stream in memory) is
// written through stdio. What stdio still holds for the file is to be flushed first.
bool writeToDescriptor(std::FILE* file, const char* data, size_t length);

// Makes a new empty file at path, only where nothing is (no file, link or leftover of another
// run is ever written through), with at most the permission bits `mode` (0777 form; the umask
// takes more away) from its first byte. False, with errno set, when it cannot.
bool createNewFile(const char* path, unsigned mode);

}  // namespace host
