#pragma once
#include <string>
#include <vector>

// precinct autoplay [--level N | --all] [--seed S] [--prefs P] [--seconds T] [--content DIR] [--log]
int runAutoplay(const std::vector<std::string>& args);
