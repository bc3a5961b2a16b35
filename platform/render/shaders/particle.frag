#version 330 core
in vec2 vLocal;
in vec4 vColor;

out vec4 fragColor;

void main() {
  float r = length(vLocal);
  // No discard for the clear corners: blending them changes nothing, and without one the
  // depth test can run before the shading.
  float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  fragColor = vec4(vColor.rgb * (1.15 - 0.3 * r), alpha);
}
