// A whole file's bytes, read in one piece: the tests compare built files, saves and pictures of
// megabytes, and reading them through stream iterators a byte at a time was a large part of some
// tests' time in the sanitized build, whose test code is not optimised.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Every byte of the file; none when it cannot be opened (as a stream that failed to open reads).
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
