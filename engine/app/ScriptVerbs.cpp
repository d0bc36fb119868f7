/*
 * Keeps the program's verbs in one process-wide list, which Set replaces whole and Find searches
 * by exact word.
 */
#include "engine/app/ScriptVerbs.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<ScriptVerbs::Verb>& Verbs() {
    static std::vector<ScriptVerbs::Verb> verbs;
    return verbs;
}
} // namespace

bool ScriptVerbs::Verb::Run(const std::string& argument, std::string& error) const {
    // The form with an argument wins when both are set; a verb with neither returns false and
    // leaves `error` untouched.
    if (runWithArgument) return runWithArgument(argument, error);
    return run && run(error);
}

void ScriptVerbs::Set(std::vector<Verb> verbs) { Verbs() = std::move(verbs); }

const ScriptVerbs::Verb* ScriptVerbs::Find(std::string_view word) {
    const auto& verbs = Verbs();
    const auto it = std::find_if(verbs.begin(), verbs.end(), [word](const Verb& v) { return v.word == word; });
    return it == verbs.end() ? nullptr : &*it;
}

} // namespace engine
