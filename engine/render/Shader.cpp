/*
 * Loads shaders by name from JSON files that list two GLSL stages, render state, queue and default
 * properties, then compiles them on first use. Find looks in a process-wide cache before calling
 * Load, which expands includes and turns parse errors into a log line and null. Bind compiles once
 * per device and remembers a failure by the device's serial. Whether loading or compiling fails,
 * the caller ends up with the built-in magenta error shader, so drawing can go on.
 */
#include "engine/render/Shader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// The stage file itself is depth 0, so includes may nest eight deep; a file that includes itself
// ends with an error instead of endless recursion.
constexpr int kMaxIncludeDepth = 8;

// Kept in the program so that it needs no file. The model matrix arrives as four column
// attributes, 6 to 9, not as a uniform.
const char* const kErrorVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 6) in vec4 a_Model0;
layout(location = 7) in vec4 a_Model1;
layout(location = 8) in vec4 a_Model2;
layout(location = 9) in vec4 a_Model3;
uniform mat4 u_ViewProjection;
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    gl_Position = u_ViewProjection * model * vec4(a_Position, 1.0);
}
)";

const char* const kErrorFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// The transparent std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    return cache;
}

// Shader names and include paths name files under assets/shaders only.
bool SafeRelativePath(std::string_view path) {
    // Two dots in a row are refused anywhere, so even "a..b" fails; backslashes and colons fail
    // the character test below.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return false;
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '/' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::string ShaderFolder() { return Application::dataPath() + "/shaders/"; }

// Nullopt for a missing file; one that is there but cannot be read (a
// folder, no permission) is also logged with the reason by Files.
std::optional<std::string> ReadText(const std::string& path) {
    if (!Files::Exists(path)) return std::nullopt;
    return Files::ReadText(path);
}

// Replaces lines `#include "file"` with the file's text.
std::optional<std::string> ReadStage(const std::string& file, int depth, std::string& error) {
    if (depth > kMaxIncludeDepth || !SafeRelativePath(file)) {
        error = "bad include '" + file + "'";
        return std::nullopt;
    }
    std::optional<std::string> text = ReadText(ShaderFolder() + file);
    if (!text) {
        error = "cannot read '" + file + "'";
        return std::nullopt;
    }
    std::istringstream lines(*text);
    std::string out, line;
    while (std::getline(lines, line)) {
        std::size_t at = line.find("#include");
        // Only a line whose first non-blank text is the directive counts; a commented-out include
        // is copied through unchanged.
        if (at != std::string::npos && line.find_first_not_of(" \t") == at) {
            // Takes the text between the first and last quote: in `#include "a.glsl"` they are at
            // 9 and 16, giving 6 characters. A single quote makes close equal open and is refused.
            std::size_t open = line.find('"', at), close = line.rfind('"');
            if (open == std::string::npos || close <= open) {
                error = "malformed include in '" + file + "'";
                return std::nullopt;
            }
            // The path is taken from the shaders folder, not from the folder of the including
            // file.
            auto included = ReadStage(line.substr(open + 1, close - open - 1), depth + 1, error);
            if (!included) return std::nullopt;
            out += *included;
        } else {
            out += line;
        }
        // getline drops the line end, so it is put back; after an include it also keeps the next
        // line from joining the included text.
        out += '\n';
    }
    return out;
}

template <class E> E EnumByName(const nlohmann::json& json, const char* key, E fallback,
                                std::initializer_list<std::pair<const char*, E>> names) {
    // A missing key keeps the fallback, but a misspelt value throws, which Load reports as a
    // failed shader.
    if (!json.contains(key)) return fallback;
    std::string value = json.at(key).get<std::string>();
    for (const auto& [name, e] : names) {
        if (value == name) return e;
    }
    throw std::runtime_error(std::string("unknown ") + key + " '" + value + "'");
}

RenderState ReadState(const nlohmann::json& json) {
    RenderState s;
    s.blend = EnumByName(json, "blend", s.blend,
                         {{"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha},
                          {"Additive", BlendMode::Additive}, {"Premultiplied", BlendMode::Premultiplied}});
    s.cull = EnumByName(json, "cull", s.cull, {{"Back", CullMode::Back}, {"Front", CullMode::Front}, {"Off", CullMode::Off}});
    s.depthTest = EnumByName(json, "depthTest", s.depthTest,
                             {{"LessEqual", DepthTest::LessEqual}, {"Always", DepthTest::Always}});
    s.depthWrite = json.value("depthWrite", s.depthWrite);
    return s;
}

Vector4 ReadVector(const nlohmann::json& a) {
    Vector4 v(0.0f);
    // Missing components stay 0 and any past the fourth are ignored.
    for (std::size_t i = 0; i < 4 && i < a.size(); ++i) v[static_cast<int>(i)] = a.at(i).get<float>();
    return v;
}

std::shared_ptr<Texture> NamedTexture(const std::string& name) {
    if (name == "black") return Texture2D::blackTexture();
    if (name == "gray" || name == "grey") return Texture2D::grayTexture();
    if (name == "white") return Texture2D::whiteTexture();
    throw std::runtime_error("unknown default texture '" + name + "'");
}

MaterialValue ReadDefault(const nlohmann::json& value) {
    // The first matching key in this order wins when a property holds several.
    if (value.contains("float")) return value.at("float").get<float>();
    if (value.contains("int")) return value.at("int").get<int>();
    if (value.contains("color")) {
        Vector4 c = ReadVector(value.at("color"));
        // A colour of three numbers is opaque: [1, 0.5, 0] gets alpha 1, not the 0 ReadVector
        // leaves.
        return Color{c.x, c.y, c.z, value.at("color").size() > 3 ? c.w : 1.0f};
    }
    if (value.contains("vector")) return ReadVector(value.at("vector"));
    if (value.contains("texture")) return TextureProperty{NamedTexture(value.at("texture").get<std::string>())};
    throw std::runtime_error("property without float, int, color, vector or texture");
}
} // namespace

Shader::Shader(std::string name, Source source, RenderState state, int queue,
               std::vector<std::pair<std::string, MaterialValue>> defaults)
    : name_(std::move(name)), source_(std::move(source)), state_(state), queue_(queue), defaults_(std::move(defaults)) {}

Shader::~Shader() {
    if (DeviceId id = program_.Release()) RenderDevice::active().DestroyProgram(id);
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, Source source, RenderState state, int queue,
                                           std::vector<std::pair<std::string, MaterialValue>> defaults) {
    return std::shared_ptr<Shader>(new Shader(std::move(name), std::move(source), state, queue, std::move(defaults)));
}

const std::shared_ptr<Shader>& Shader::errorShader() {
    // Made once and kept outside the cache, so ClearCache does not drop it.
    static const std::shared_ptr<Shader> shader = [] {
        auto s = FromSource("Hidden/InternalError", {kErrorVertex, kErrorFragment});
        s->supported_ = false;
        return s;
    }();
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Shader> shader = Load(name);
    // A failed load is not cached, so the next Find reads the file again and picks up a corrected
    // one, at the price of logging each failure.
    if (!shader) return errorShader();
    cache.emplace(std::string(name), shader);
    return shader;
}

// Drops only the cache's references: shaders still held elsewhere live on, and a later Find loads
// a separate object.
void Shader::ClearCache() { Cache().clear(); }

std::shared_ptr<Shader> Shader::Load(std::string_view name) {
    std::string where = "Shader '" + std::string(name) + "'";
    if (!SafeRelativePath(name)) {
        Log::Error(where + ": not a valid shader name");
        return nullptr;
    }
    const std::string file = ShaderFolder() + std::string(name) + ".json";
    std::optional<std::string> text = ReadText(file);
    if (!text) {
        Log::Error(where + (Files::Exists(file) ? ": cannot read '" + file + "'" : " not found"));
        return nullptr;
    }
    // Catches malformed JSON, a missing "vertex" or "fragment", wrong value types and the errors
    // thrown by the readers above.
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        std::string error;
        auto vertex = ReadStage(json.at("vertex").get<std::string>(), 0, error);
        // When the vertex stage fails the fragment is not read, so `error` keeps the first reason
        // and one test below covers both.
        auto fragment = vertex ? ReadStage(json.at("fragment").get<std::string>(), 0, error) : std::nullopt;
        if (!fragment) {
            Log::Error(where + ": " + error);
            return nullptr;
        }
        std::vector<std::pair<std::string, MaterialValue>> defaults;
        if (json.contains("properties")) {
            // The library's default object type iterates keys in sorted order, so defaults follow
            // the alphabet, not the file.
            for (const auto& [key, value] : json.at("properties").items()) defaults.emplace_back(key, ReadDefault(value));
        }
        return FromSource(std::string(name), {std::move(*vertex), std::move(*fragment)}, ReadState(json),
                          json.value("queue", static_cast<int>(queue::kGeometry)), std::move(defaults));
    } catch (const std::exception& e) {
        Log::Error(where + ": " + e.what());
        return nullptr;
    }
}

DeviceId Shader::Bind(RenderDevice& device) {
    if (DeviceId id = program_.On(device)) return id;
    // Without this, a broken shader would be compiled and logged again at every bind. A device
    // with another serial gets a new attempt. The error shader returns 0 for itself, since falling
    // back to itself would recurse forever.
    if (failedOnDevice_ == device.serial()) return this == errorShader().get() ? 0 : errorShader()->Bind(device);
    std::string prelude(device.shaderPrelude()), error;
    DeviceId id = device.CreateProgram(prelude + source_.vertex, prelude + source_.fragment, error);
    if (id == 0) {
        Log::Error("Shader '" + name_ + "' failed to compile: " + error);
        failedOnDevice_ = device.serial();
        supported_ = false;
        return this == errorShader().get() ? 0 : errorShader()->Bind(device);
    }
    program_.Set(device, id);
    return id;
}

} // namespace engine
