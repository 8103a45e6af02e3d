#pragma once
// Results of the last placement run: never stored in cloud files.

#include <cstdint>
#include <string>

struct PlacementState {
    std::string UnplacedWords;  // each word preceded by CR LF; UTF-8
    bool PlacementTimedOut = false;
    int64_t TotalIterations = 0;  // tries of the whole run
    int64_t WordTries = 0;        // tries of the word being (or last) placed
};
