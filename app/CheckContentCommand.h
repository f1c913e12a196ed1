#pragma once
#include <string>
#include <vector>

// precinct check-content [DIR]
int runCheckContent(const std::vector<std::string>& args);
