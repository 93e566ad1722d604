// Writing a PNG file with every write checked: a full disk is an error, not a short picture.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// rgb: width × height pixels of three bytes, row by row. False with `error` (naming the
// file and why) when the file cannot be written in full.
bool writePngFile(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error);

}  // namespace host
