#pragma once
// FieldError: a field value in a data file that cannot be read (wrong JSON
// type, unknown enum name). The loader catches it, logs it with the file and
// field names, and keeps the field's default.
#include <stdexcept>
#include <string>

namespace engine::reflect {

class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine::reflect
