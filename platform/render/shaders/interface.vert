#version 330 core
// Interface triangles in game-view pixels, y up; z is the depth-buffer value (-1..1).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;  // x: 0 none, 1 horizontal, 2 vertical, 3 radial; y: amount
layout(location = 5) in float aGrey;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vFill;
out float vGrey;

void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  vGrey = aGrey;
  gl_Position = vec4(aPosition.xy / uScreenSize * 2.0 - 1.0, aPosition.z, 1.0);
}
