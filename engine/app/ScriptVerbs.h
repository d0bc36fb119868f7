#pragma once
// ScriptVerbs: commands a program adds to the automation port. A verb is a
// word alone on its line ("undo"), or a word followed by an argument (the
// rest of the line, which must not be empty: "export park.json"), that runs
// an operation of the program; the run fails (and the port logs "script
// line N: <error>") when the operation returns false.
//
// Usual order: the program sets its verbs (Program::Settings::verbs) before
// any script is parsed; AutomationScript::Parse accepts their words and
// AutomationPort runs them. Built-in command words cannot be verbs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptVerbs {
public:
    struct Verb {
        std::string word;
        /// Runs the operation; false (with `error` set) when it could not.
        std::function<bool(std::string& error)> run;
        /// Set instead of `run` for a verb that takes an argument: runs with
        /// the rest of the line (trimmed).
        std::function<bool(const std::string& argument, std::string& error)> runWithArgument = nullptr;

        bool takesArgument() const { return static_cast<bool>(runWithArgument); }
        /// Runs whichever operation the verb has; `argument` is empty for a bare verb.
        bool Run(const std::string& argument, std::string& error) const;
    };

    /// Replaces the verbs.
    static void Set(std::vector<Verb> verbs);
    /// The verb named `word`, or null. Valid until the next Set.
    static const Verb* Find(std::string_view word);
};

} // namespace engine
