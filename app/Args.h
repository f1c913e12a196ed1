#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Command-line reading shared by the commands. Errors come back as text; the command
// prints it and exits with kUsageError.
inline constexpr int kUsageError = 2;

struct Option {
    const char* name;  // "--seed"
    // Takes the option's value; returns "" or what is wrong with it.
    std::function<std::string(const std::string& value)> set;
};

// "--name value" options anywhere; every other word lands in `words` in order.
std::string parseOptions(const std::vector<std::string>& args, const std::vector<Option>& options,
                         std::vector<std::string>& words);
bool wantsHelp(const std::vector<std::string>& args);

std::string readInt(const std::string& text, const char* what, int& out);
std::string readSeed(const std::string& text, uint64_t& out);
std::string readFloat(const std::string& text, const char* what, float& out);
std::string readSeconds(const std::string& text, double& out);

// Prints "precinct <command>: message" and a pointer to the help; returns kUsageError.
int usageError(const char* command, const std::string& message);
