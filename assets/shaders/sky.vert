// A screen-filling quad at the far plane; the fragment stage works out the
// view direction of each pixel.
layout(location = 0) in vec3 a_Position;

out vec2 v_Ndc;

void main() {
    v_Ndc = a_Position.xy;
    gl_Position = vec4(a_Position.xy, 1.0, 1.0);
}
