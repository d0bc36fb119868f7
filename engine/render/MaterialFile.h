#pragma once
// MaterialFile: a material described by a resource file (JSON), as
// Resources::Load<Material>("Materials/Grass") reads it:
//
//   { "shader": "Custom/GridShader",        // Shader::Find name; the magenta error shader when missing
//     "renderQueue": 2450,                  // optional; default: the shader's queue
//     "properties": {
//       "_Color": [1, 0.5, 0, 1],           // shorthand values take the type of the shader's
//       "_Glossiness": 0.2,                 //   default of that name
//       "_MainTex": "Textures/grass",       // a Texture2D resource path
//       "_BumpMap": {"texture": "Textures/ripple", "offset": [0, 0], "scale": [4, 4]},
//       "_Mode": {"int": 1}, "_Tint": {"color": "#FF8800"}, "_Wind": {"vector": [1, 0, 0, 0]} } }
//
// Typed values ({"float"|"int"|"color"|"vector"|"texture": ...}) always
// work; a shorthand value of a property the shader does not declare is a
// float (number), a texture (string) or a colour (array). Colours are
// [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)".
//
// Problems are logged with the file's name and lose nothing else: an
// unreadable property is skipped, a missing texture draws a magenta checker
// (Texture2D::CreateMissing), an unknown shader the error shader.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material;

class MaterialFile {
public:
    /// The material in `text` (the contents of `file`), named `name`; null
    /// (logged) only when `text` is not a JSON object.
    static std::shared_ptr<Material> Parse(std::string_view text, const std::string& file, const std::string& name);
};

} // namespace engine
