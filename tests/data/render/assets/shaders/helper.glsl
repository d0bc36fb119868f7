// shared helper
vec4 Helper() { return vec4(0.0); }
