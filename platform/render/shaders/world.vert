#version 330 core
// Lit world meshes, one instance per drawn object.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iExtra;  // x: flash toward white, y: unlit
layout(location = 9) in vec3 iNormal0;  // the normals' matrix, worked out once per object
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;

uniform mat4 uViewProjection;

out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec2 vExtra;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vWorld = world.xyz;
  vUV = aUV;
  vColor = iColor;
  vExtra = iExtra.xy;
  gl_Position = uViewProjection * world;
}
