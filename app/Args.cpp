/*
 * Splits a command line into options and plain words and turns option text into checked numbers. A
 * setter can call one of the read functions, which return an empty string on success and the
 * complaint on failure; parseOptions puts the option's name before it, and the command passes the
 * result to usageError for exit code 2.
 */
#include "app/Args.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/host/Script.h"

namespace {

// from_chars skips no leading blanks and takes no plus sign, and ptr == end rejects leftovers:
// "12x" fails although 12 was parsed, and out may then already hold 12.
template <class T>
bool whole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::string parseOptions(const std::vector<std::string>& args, const std::vector<Option>& options,
                         std::vector<std::string>& words) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            words.push_back(a);
            continue;
        }
        const Option* found = nullptr;
        for (const Option& o : options)
            if (a == o.name) found = &o;
        if (!found) return "unknown option " + a;
        if (i + 1 == args.size()) return a + " needs a value";
        // Consumes the next word whatever it looks like, so "--level -1" reaches the setter as
        // "-1".
        if (std::string e = found->set(args[++i]); !e.empty()) return a + ": " + e;
    }
    return {};
}

bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

std::string readInt(const std::string& text, const char* what, int& out) {
    return whole(text, out) ? std::string() : std::string("not ") + what + ": '" + text + "'";
}

std::string readSeed(const std::string& text, uint64_t& out) {
    return whole(text, out) ? std::string() : "not a whole number from 0: '" + text + "'";
}

std::string readFloat(const std::string& text, const char* what, float& out) {
    // The range is checked in double before narrowing, so 1e39 is refused instead of being
    // converted outside float's range.
    double d = 0.0;
    if (!whole(text, d) || !std::isfinite(d) || std::fabs(d) > 3.4e38)
        return std::string("not ") + what + ": '" + text + "'";
    out = float(d);
    return {};
}

std::string readSeconds(const std::string& text, double& out) {
    if (!whole(text, out) || !std::isfinite(out) || out < 0.0) return "not a number of seconds: '" + text + "'";
    if (out > engine::script::kLongestTime)
        return "longer than any run can last (" + engine::script::number(engine::script::kLongestTime) + " s): '" +
               text + "'";
    return {};
}

int usageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "precinct %s: %s\n(see: precinct %s --help)\n", command, message.c_str(), command);
    return kUsageError;
}
