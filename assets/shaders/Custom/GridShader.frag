// The board's ground. Each square shows its paint colour (one texel of the
// paint texture _MainTex per square) with a soft darker border (from the
// uv2 checker) and a slightly stronger one around each tile (_squareQt tiles
// per side). A texel with an alpha below 0.75 (the board writes 0.5) is
// water: no borders, gentle moving ripples that catch the light, and a
// lighter rim where it meets land. Lit like everything else: wrapped
// diffuse plus ambient.
#include "lighting.glsl"
#include "water.glsl"

uniform vec4 _Color;             // tint of the whole ground
uniform sampler2D _MainTex;      // rgb: the square's paint; a: 1 ground, 0.5 water
uniform int _squareQt;           // tiles per board side
uniform float _BorderWidth;      // of a square's side, from its edge
uniform float _BorderShade;      // darkening at a square's edge, 0..1
uniform float _TileBorderShade;  // darkening at a tile's edge, 0..1
uniform float _WaterSheen;       // strength of the light caught by ripples
uniform vec4 u_Time;             // (t / 20, t, 2t, 3t) seconds
uniform vec4 u_CameraPosition;

in vec3 v_Normal;
in vec2 v_Uv;
in vec2 v_Uv2;
in vec3 v_WorldPosition;
out vec4 o_Color;

// 0 on a cell's edge, 0.5 at its middle, for coordinates running 0..1 (or 1..0) across it.
float EdgeDistance(vec2 across) {
    vec2 d = min(across, 1.0 - across);
    return min(d.x, d.y);
}

float BorderShade(float edge, float width, float shade) {
    return shade * (1.0 - smoothstep(0.0, width, edge));
}

// A normal tilted by three crossing sine ripples drifting over the board.
vec3 RippleNormal(vec2 p, float t) {
    vec2 a = vec2(0.8, 0.6), b = vec2(-0.5, 0.87), c = vec2(0.96, -0.28);
    float fa = 3.1, fb = 4.3, fc = 7.9;
    vec2 slope = a * cos(dot(p, a) * fa + t * 1.4) * fa * 0.035 +
                 b * cos(dot(p, b) * fb - t * 1.9) * fb * 0.025 +
                 c * cos(dot(p, c) * fc + t * 2.7) * fc * 0.01;
    return normalize(vec3(-slope.x, 1.0, -slope.y));
}

vec3 Water(vec3 paint, ivec2 cell, vec2 inside, ivec2 size) {
    float t = u_Time.y;
    vec3 n = RippleNormal(v_WorldPosition.xz, t);
    vec3 toCamera = normalize(u_CameraPosition.xyz - v_WorldPosition);
    vec3 halfway = normalize(u_LightDirection.xyz + toCamera);
    float sheen = pow(max(dot(n, halfway), 0.0), 48.0) * _WaterSheen;
    float shore = Shore(_MainTex, cell, inside, size, 0.22 + 0.04 * sin(t * 1.5));
    vec3 rim = mix(paint, vec3(1.0), 0.45);
    vec3 albedo = mix(paint, rim, shore * 0.7);
    return albedo * SoftLight(n) + u_LightColor.rgb * sheen;
}

vec3 Ground(vec3 paint) {
    float squares = BorderShade(EdgeDistance(v_Uv2), _BorderWidth, _BorderShade);
    float tiles = BorderShade(EdgeDistance(fract(v_Uv * float(_squareQt))), _BorderWidth / 3.0, _TileBorderShade);
    return paint * (1.0 - max(squares, tiles)) * SoftLight(v_Normal);
}

void main() {
    ivec2 size = textureSize(_MainTex, 0);
    vec2 texel = v_Uv * vec2(size);
    ivec2 cell = clamp(ivec2(floor(texel)), ivec2(0), size - 1);
    vec4 paint = texelFetch(_MainTex, cell, 0) * _Color;
    vec3 color = IsWater(texelFetch(_MainTex, cell, 0)) ? Water(paint.rgb, cell, fract(texel), size) : Ground(paint.rgb);
    o_Color = vec4(min(color, vec3(1.0)), 1.0);
}
