#pragma once

#include <string>

// Ends a start that cannot go on: one line on the standard error, "PROGRAM: LINE", and exit code
// 1. Nothing is taken down on the way out, as what was being made is half made.
[[noreturn]] void EndStart(const std::string &line);
