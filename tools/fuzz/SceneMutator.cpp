#include "tools/fuzz/SceneMutator.h"

#include <string>
#include <utility>
#include <vector>

namespace fuzz {
namespace {

using nlohmann::json;

// Numbers where arithmetic and conversions go wrong.
const char* const kNumbers[] = {"0",    "-1",         "-0.0",        "0.5",        "1e-45",      "3e9",
                                "-3e9", "2147483647", "-2147483648", "2147483648", "4294967296", "1e18",
                                "1e38", "3.5e38",     "-1e300",      "1e300"};
// Beyond double range: only the text can hold them.
const char* const kBeyond[] = {"1e400", "-1e400", "1e999999999999"};
// Doubles beyond float range, for the parts of a vector.
const char* const kBeyondFloat[] = {"3.5e38", "-3.4028236e38", "1e39", "-1e300"};

// Every value of the document, with its pointer.
void collect(json& value, std::vector<json*>& out) {
    // The value goes in before its children, so the list holds at least the root. The pointers
    // reach into the document itself and can dangle after an edit, which is why changeTree
    // collects anew for each change.
    out.push_back(&value);
    if (value.is_object() || value.is_array())
        for (auto& child : value) collect(child, out);
}

// A position, rotation, scale, size, colour or the like: two to four numbers.
bool isVector(const json& v) {
    if (!v.is_array() || v.size() < 2 || v.size() > 4) return false;
    for (const json& part : v)
        if (!part.is_number()) return false;
    return true;
}

// Every array held under a key, with that key.
void collectArrays(json& value, std::vector<std::pair<std::string, json*>>& out) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it->is_array()) out.emplace_back(it.key(), &*it);
            collectArrays(*it, out);
        }
    } else if (value.is_array()) {
        for (auto& child : value) collectArrays(child, out);
    }
}

bool allScalars(const json& list) {
    for (const json& entry : list)
        if (entry.is_structured()) return false;
    return !list.empty();
}

json anotherKind(int pick) {
    switch (pick) {
        case 0: return nullptr;
        case 1: return true;
        case 2: return "";
        case 3: return json::array();
        case 4: return json::object();
        case 5: return json::array({1, 2});
        default: return "no such thing";
    }
}

}  // namespace

std::string SceneMutator::mutate(const json& original, std::string& what) {
    json doc = original;
    const int changes = 1 + below(3);
    for (int i = 0; i < changes; ++i) changeTree(doc, what);
    if (below(20) == 0) enlarge(doc, what);
    std::string text = doc.dump(1);
    if (below(10) == 0) nest(text, what);
    if (below(4) == 0) changeText(text, what);
    return text;
}

void SceneMutator::changeTree(json& doc, std::string& what) {
    std::vector<json*> values;
    collect(doc, values);
    json& v = *values[size_t(below(int(values.size())))];
    switch (below(8)) {
        case 0:
        case 1:
            if (v.is_number() || below(4) == 0) {
                v = json::parse(kNumbers[below(int(std::size(kNumbers)))]);
                what += "number " + v.dump() + "; ";
                return;
            }
            [[fallthrough]];
        case 2:
            v = anotherKind(below(7));
            what += "kind " + v.dump() + "; ";
            return;
        case 3:
            if (v.is_object() && !v.empty()) {
                auto it = std::next(v.begin(), below(int(v.size())));
                what += "drop key " + it.key() + "; ";
                v.erase(it);
                return;
            }
            if (v.is_array() && !v.empty()) {
                v.erase(size_t(below(int(v.size()))));
                what += "drop entry; ";
                return;
            }
            return;
        case 4:
            if (v.is_array() && !v.empty()) {
                v.push_back(v[size_t(below(int(v.size())))]);
                what += "repeat entry; ";
            }
            return;
        case 5: {
            // A string taken from elsewhere in the file: ids, names and types get swapped.
            std::vector<json*> strings;
            for (json* s : values)
                if (s->is_string()) strings.push_back(s);
            if (!strings.empty() && v.is_string()) {
                v = *strings[size_t(below(int(strings.size())))];
                what += "swap to " + v.dump() + "; ";
            }
            return;
        }
        case 6: {
            // A part of a vector beyond float range, which only a double holds.
            std::vector<json*> vectors;
            for (json* candidate : values)
                if (isVector(*candidate)) vectors.push_back(candidate);
            if (vectors.empty()) return;
            json& vector = *vectors[size_t(below(int(vectors.size())))];
            vector[size_t(below(int(vector.size())))] = json::parse(kBeyondFloat[below(int(std::size(kBeyondFloat)))]);
            what += "vector " + vector.dump() + "; ";
            return;
        }
        default:
            if (v.is_object()) {
                v["unexpected"] = 1;
                what += "extra key; ";
            }
            return;
    }
}

// One array made thousands long: a list of objects gets plain objects (a crowd), a list of
// numbers, names or ids its entry repeated. Lists of components or bindings are left alone:
// thousands of those are slow to play, not wrong to load.
void SceneMutator::enlarge(json& doc, std::string& what) {
    std::vector<std::pair<std::string, json*>> arrays;
    collectArrays(doc, arrays);
    std::vector<std::pair<std::string, json*>> fit;
    for (const auto& a : arrays)
        if (a.first == "objects" || a.first == "children" || allScalars(*a.second)) fit.push_back(a);
    if (fit.empty()) return;
    const auto& [key, list] = fit[size_t(below(int(fit.size())))];
    const int count = 1000 + below(20000);
    const bool crowd = key == "objects" || key == "children";
    const json entry = crowd ? json{{"name", "Crowd"}} : (*list)[size_t(below(int(list->size())))];
    for (int i = 0; i < count; ++i) list->push_back(entry);
    what += "enlarge " + key + " by " + std::to_string(count) + "; ";
}

// A chain of children, sometimes far deeper than a file should nest. Made in the text: a
// document that deep cannot be copied or printed without running out of stack.
void SceneMutator::nest(std::string& text, std::string& what) {
    const size_t at = text.find("\"children\": [", size_t(below(int(text.size()))));
    if (at == std::string::npos) return;
    // One time in three the depth is 2000 to 21999, otherwise 1 to 400.
    const int depth = below(3) == 0 ? 2000 + below(20000) : 1 + below(400);
    std::string chain;
    for (int i = 0; i < depth; ++i) chain += "{\"name\": \"Deep\", \"children\": [";
    for (int i = 0; i < depth; ++i) chain += "]}";
    const size_t open = at + std::string("\"children\": [").size();
    // An empty list has `]` as its next character and takes the chain alone. In a filled one the
    // chain becomes the first child and needs a comma before the old first.
    const size_t next = text.find_first_not_of(" \n", open);
    const bool empty = next == std::string::npos || text[next] == ']';
    text.insert(open, chain + (empty ? "" : ", "));
    what += "nest " + std::to_string(depth) + "; ";
}

void SceneMutator::changeText(std::string& text, std::string& what) {
    if (text.empty()) return;
    const size_t at = size_t(below(int(text.size())));
    switch (below(4)) {
        case 0: {
            // A number beyond double range in place of the next number.
            const size_t digit = text.find_first_of("0123456789", at);
            if (digit == std::string::npos) return;
            const size_t end = text.find_first_not_of("0123456789.eE+-", digit);
            text.replace(digit, end - digit, kBeyond[below(int(std::size(kBeyond)))]);
            what += "text: number beyond range; ";
            return;
        }
        case 1:
            text[at] = char(below(256));
            what += "text: byte changed; ";
            return;
        case 2:
            text.erase(at, size_t(1 + below(16)));
            what += "text: bytes dropped; ";
            return;
        default:
            text.resize(at);
            what += "text: cut short; ";
            return;
    }
}

}  // namespace fuzz
