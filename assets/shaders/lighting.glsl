// Soft toy-like lighting: wrapped (half-Lambert) diffuse from the one
// directional light, so shaded sides stay readable, plus an ambient that is
// a little brighter on upward faces.
uniform vec4 u_LightDirection; // towards the light, world space
uniform vec4 u_LightColor;     // colour times intensity
uniform vec4 u_AmbientColor;

vec3 SoftLight(vec3 normal) {
    vec3 n = normalize(normal);
    float wrap = dot(n, u_LightDirection.xyz) * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    float sky = 0.85 + 0.15 * n.y;
    return u_AmbientColor.rgb * sky + u_LightColor.rgb * diffuse;
}
