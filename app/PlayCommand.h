#pragma once
#include <string>
#include <vector>

// precinct play [--scene N] [--level N] [--seed S] [--prefs P] [--seconds T] [--script FILE]
//               [--record FILE] [--content DIR]
int runPlay(const std::vector<std::string>& args);
