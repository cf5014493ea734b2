// Shared by the fuzz targets that read files by name: the input is written to a scratch file
// of this process, which the reader then opens as a game file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The scratch file's path after writing the bytes into it; empty when it cannot be written.
const std::string& WriteScratchFile(const uint8_t* data, size_t size);
void RemoveScratchFile();
