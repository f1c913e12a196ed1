#pragma once
#include <string>
#include <vector>

// precinct prefs [--prefs P] list | get KEY | set KEY int|float|string VALUE | delete KEY | reset
int runPrefs(const std::vector<std::string>& args);
