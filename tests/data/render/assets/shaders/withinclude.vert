#include "helper.glsl"
void main() { gl_Position = Helper(); }
