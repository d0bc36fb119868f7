// The water's second layer, drawn over the body with additive blending:
// small bright flecks on the ripple crests where the normal map's height
// peaks, drifting with the surface. Faint by day, a soft moonlit shimmer at
// night; none right at the shore.
#include "lighting.glsl"
#include "water.glsl"

uniform sampler2D _BumpMap;
uniform sampler2D _PaintTex;
uniform float _Detail;          // 0 drops the layer's second sample
uniform float _Day;             // strength by day
uniform float _NightGlow;       // strength at night
uniform vec4 u_Time;

in vec2 v_Uv;
in vec2 v_BumpUv;
in vec3 v_WorldPosition;
out vec4 o_Color;

void main() {
    ivec2 size = textureSize(_PaintTex, 0);
    vec2 texel = v_Uv * vec2(size);
    ivec2 cell = clamp(ivec2(floor(texel)), ivec2(0), size - 1);
    float shore = Shore(_PaintTex, cell, fract(texel), size, 0.5);

    float a = texture(_BumpMap, v_BumpUv * 1.9 + vec2(0.37, 0.11)).a;
    float b = texture(_BumpMap, v_BumpUv * -1.3 + u_Time.y * vec2(0.017, 0.029)).a;
    float crest = smoothstep(0.8, 0.97, mix(a, a * b * 1.45, _Detail));
    float twinkle = 0.6 + 0.4 * sin(u_Time.y * 3.1 + v_WorldPosition.x * 2.0 + v_WorldPosition.z * 1.3);
    float strength = mix(_Day, _NightGlow, Night(u_LightColor.rgb));
    vec3 tint = mix(u_LightColor.rgb, vec3(0.7, 0.85, 1.0), 0.5);
    o_Color = vec4(tint * crest * twinkle * strength * (1.0 - shore), 1.0);
}
