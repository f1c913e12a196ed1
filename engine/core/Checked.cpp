/*
 * Turns a component's fault into one log line that starts with its type's registered name and, in
 * the once-only forms, lets the finished text alone decide what counts as a repeat.
 */
#include "engine/core/Checked.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine::checked {
namespace {
std::string prefixed(const Component& owner, std::string_view message) {
    return owner.type().name + ": " + std::string(message);
}
}  // namespace

void log(const Component& owner, std::string_view message) { engine::log(prefixed(owner, message)); }

void logOnce(const Component& owner, std::string_view message) { engine::logOnce(prefixed(owner, message)); }

void logOnceWithPath(const Component& owner, std::string_view message) {
    // The path is part of the text, so two objects with the same fault get a line each.
    engine::logOnce(owner.type().name + " on '" + owner.gameObject().path() + "': " + std::string(message));
}

void gap(const Component& owner, std::string_view what) { logOnceWithPath(owner, "no " + std::string(what)); }

void missedEntry(const Component& owner, int64_t index, std::string_view list, Report report) {
    // The index is part of the text too: under Report::Once, misses at 7 and 8 still give two
    // lines.
    const std::string message = "no entry " + std::to_string(index) + " in " + std::string(list);
    if (report == Report::Once) logOnce(owner, message);
    else log(owner, message);
}

bool setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
    return object != nullptr;
}

void setActive(const Component& owner, const Ref<GameObject>& object, std::string_view field, bool active) {
    // get has already logged the gap when it returns null.
    if (GameObject* target = get(owner, object, field)) target->setActive(active);
}

}  // namespace engine::checked
