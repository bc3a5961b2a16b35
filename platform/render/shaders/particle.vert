#version 330 core
// Camera-facing particle billboards.
layout(location = 0) in vec2 aCorner;  // -1..1
layout(location = 1) in vec4 iCenter;  // xyz: world position, w: size (diameter)
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;  // degrees about the view axis

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vLocal;
out vec4 vColor;

void main() {
  float a = radians(iRotation);
  vec2 corner = vec2(cos(a) * aCorner.x - sin(a) * aCorner.y, sin(a) * aCorner.x + cos(a) * aCorner.y);
  vec3 world = iCenter.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * iCenter.w);
  vLocal = aCorner;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
