// The water's body: a clear blue that deepens away from the shore and turns
// see-through at its edge, so the painted ground shows through softly. Its
// normal comes from the scrolling normal map (and, with _Detail, a second,
// finer layer drifting the other way); the sun leaves a glint, grazing
// views reflect more of the sky, and at night the ripples shimmer gently.
#include "lighting.glsl"
#include "water.glsl"

uniform vec4 _Color;            // shallow water
uniform vec4 _DeepColor;        // open water
uniform sampler2D _BumpMap;     // rgb: tangent-space normal (z up); a: ripple height
uniform sampler2D _PaintTex;    // the board's paints, to find the shore
uniform float _Detail;          // 0..1: the finer ripple layer
uniform float _ShoreWidth;      // of a square, how far the soft edge reaches
uniform float _Glint;           // strength of the sun's glint
uniform vec4 u_Time;
uniform vec4 u_CameraPosition;

in vec2 v_Uv;
in vec2 v_BumpUv;
in vec3 v_WorldPosition;
out vec4 o_Color;

vec3 SurfaceNormal(out float height) {
    vec4 coarse = texture(_BumpMap, v_BumpUv);
    vec4 fine = texture(_BumpMap, v_BumpUv * 2.7 - u_Time.y * vec2(0.021, -0.013));
    vec3 n = coarse.rgb * 2.0 - 1.0;
    n.xy += (fine.rgb * 2.0 - 1.0).xy * 0.6 * _Detail;
    height = mix(coarse.a, (coarse.a + fine.a) * 0.5, _Detail);
    return normalize(vec3(n.x, n.z, n.y)); // tangent space to world (y up)
}

void main() {
    ivec2 size = textureSize(_PaintTex, 0);
    vec2 texel = v_Uv * vec2(size);
    ivec2 cell = clamp(ivec2(floor(texel)), ivec2(0), size - 1);
    float shore = Shore(_PaintTex, cell, fract(texel), size, _ShoreWidth);

    float height;
    vec3 n = SurfaceNormal(height);
    vec3 toCamera = normalize(u_CameraPosition.xyz - v_WorldPosition);
    float fresnel = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
    vec3 halfway = normalize(u_LightDirection.xyz + toCamera);
    float glint = pow(max(dot(n, halfway), 0.0), 90.0) * _Glint;

    vec3 body = mix(_DeepColor.rgb, _Color.rgb, shore * 0.8);
    vec3 sky = u_AmbientColor.rgb * 1.3 + vec3(0.08);
    vec3 color = mix(body * SoftLight(n), sky, fresnel * 0.45) + u_LightColor.rgb * glint;

    float night = Night(u_LightColor.rgb);
    float shimmer = smoothstep(0.72, 0.95, height) * (0.5 + 0.5 * sin(u_Time.y * 2.3 + height * 17.0));
    color += vec3(0.55, 0.7, 1.0) * shimmer * night * 0.35;

    float alpha = mix(_DeepColor.a, _Color.a, shore) * (1.0 - smoothstep(0.55, 1.0, shore));
    o_Color = vec4(min(color, vec3(1.0)), alpha);
}
