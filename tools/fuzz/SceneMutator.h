#pragma once
// Seeded changes to a scene file, of the kinds a hand edit, a bad merge or a broken tool
// makes: numbers pushed to extremes or beyond double range, vectors beyond float range,
// values of the wrong kind, keys and entries dropped or repeated, arrays thousands long, ids
// swapped, objects nested very deep, and damaged text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace fuzz {

class SceneMutator {
public:
    explicit SceneMutator(uint64_t seed) : random_(seed) {}

    // The text of `doc` after one to three changes; `what` says which, for the report.
    std::string mutate(const nlohmann::json& doc, std::string& what);

private:
    void changeTree(nlohmann::json& doc, std::string& what);
    void enlarge(nlohmann::json& doc, std::string& what);
    void nest(std::string& text, std::string& what);
    void changeText(std::string& text, std::string& what);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937_64 random_;
};

}  // namespace fuzz
