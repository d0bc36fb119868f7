#pragma once
// ScopedEnvironment: sets or unsets environment variables for one test and
// puts every one back as it was when the object goes.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->name, it->value);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    /// Sets `name` to `value`, or unsets it when `value` is nullopt.
    void Set(const std::string& name, std::optional<std::string> value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::vector<Saved> saved_;
};

} // namespace engine::test
