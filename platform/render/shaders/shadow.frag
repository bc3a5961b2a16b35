#version 330 core
in vec2 vLocal;
in float vStrength;

uniform vec3 uShadowColor;

out vec4 fragColor;

void main() {
  float r = length(vLocal);
  // No discard: the depth test can then run before the shading.
  float alpha = vStrength * (1.0 - smoothstep(0.35, 1.0, r));
  fragColor = vec4(uShadowColor, alpha);
}
