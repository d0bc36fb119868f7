// Sky gradient: "_Color2" at the horizon up to "_Color" overhead, with an
// optional star layer ("_Stars" 0..1). Orthographic cameras see one view
// direction, so their gradient runs up the screen instead.
uniform mat4 u_InverseViewProjection;
uniform mat4 u_Projection;
uniform vec4 _Color;
uniform vec4 _Color2;
uniform float _Stars;

in vec2 v_Ndc;
out vec4 o_Color;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec4 nearPoint = u_InverseViewProjection * vec4(v_Ndc, -1.0, 1.0);
    vec4 farPoint = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    bool orthographic = u_Projection[3][3] > 0.5;
    float height = orthographic ? v_Ndc.y * 0.5 + 0.5 : direction.y;
    float t = smoothstep(0.0, 0.6, height);
    vec3 color = mix(_Color2.rgb, _Color.rgb, t);
    if (_Stars > 0.0) {
        vec3 cell = orthographic ? vec3(floor(gl_FragCoord.xy / 3.0), 1.0) : floor(direction * 240.0);
        float star = step(0.996, Hash(cell)) * smoothstep(0.05, 0.3, height);
        color += vec3(star * _Stars);
    }
    o_Color = vec4(color, 1.0);
}
