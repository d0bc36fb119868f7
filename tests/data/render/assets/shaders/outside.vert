#include "../../../secret.glsl"
void main() {}
