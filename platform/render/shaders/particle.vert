#version 330 core
// Particle quads: facing the camera, or lying along their system's axes (footprints).
layout(location = 0) in vec2 aCorner;  // -1..1
layout(location = 1) in vec4 iCenter;  // xyz: world position, w: size (diameter)
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec3 iRight;  // the quad's half axes, unit length
layout(location = 4) in vec3 iUp;

uniform mat4 uViewProjection;

out vec2 vLocal;
out vec4 vColor;

void main() {
  vec3 world = iCenter.xyz + (iRight * aCorner.x + iUp * aCorner.y) * (0.5 * iCenter.w);
  vLocal = aCorner;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
