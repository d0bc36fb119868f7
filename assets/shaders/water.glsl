// Where water meets land on the board's paint texture (one texel per square;
// an alpha below 0.75 marks water), shared by the ground and the water.

const float kWaterBelow = 0.75;

bool IsWater(vec4 paint) { return paint.a < kWaterBelow; }

// Land (or the board's end) beyond the side of `cell` towards `offset`.
bool LandBeside(sampler2D paints, ivec2 cell, ivec2 offset, ivec2 size) {
    ivec2 next = cell + offset;
    if (next.x < 0 || next.y < 0 || next.x >= size.x || next.y >= size.y) return true;
    return !IsWater(texelFetch(paints, next, 0));
}

// 1 right at a side shared with land, fading to 0 `width` of a square in.
float Shore(sampler2D paints, ivec2 cell, vec2 inside, ivec2 size, float width) {
    float shore = 0.0;
    if (LandBeside(paints, cell, ivec2(-1, 0), size)) shore = max(shore, 1.0 - smoothstep(0.0, width, inside.x));
    if (LandBeside(paints, cell, ivec2(1, 0), size)) shore = max(shore, 1.0 - smoothstep(0.0, width, 1.0 - inside.x));
    if (LandBeside(paints, cell, ivec2(0, -1), size)) shore = max(shore, 1.0 - smoothstep(0.0, width, inside.y));
    if (LandBeside(paints, cell, ivec2(0, 1), size)) shore = max(shore, 1.0 - smoothstep(0.0, width, 1.0 - inside.y));
    return shore;
}

// How dark the light is: 0 in daylight, 1 at night.
float Night(vec3 lightColor) {
    float light = dot(lightColor, vec3(0.3, 0.5, 0.2));
    return 1.0 - smoothstep(0.35, 0.85, light);
}
