// Vertex inputs shared by every shader: the mesh's attributes and, per
// instance, the model matrix, a colour and a uv transform.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec2 a_Uv2;
layout(location = 5) in vec4 a_Color;
layout(location = 6) in vec4 a_Model0;
layout(location = 7) in vec4 a_Model1;
layout(location = 8) in vec4 a_Model2;
layout(location = 9) in vec4 a_Model3;
layout(location = 10) in vec4 a_InstanceColor;
layout(location = 11) in vec4 a_UvTransform;

uniform mat4 u_ViewProjection;

mat4 InstanceModel() { return mat4(a_Model0, a_Model1, a_Model2, a_Model3); }

// Normals follow non-uniform scale through the inverse transpose.
vec3 WorldNormal(mat4 model, vec3 normal) { return normalize(transpose(inverse(mat3(model))) * normal); }

vec2 InstanceUv(vec4 textureST) { return (a_Uv * a_UvTransform.xy + a_UvTransform.zw) * textureST.xy + textureST.zw; }
