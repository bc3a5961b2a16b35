#version 330 core
in vec2 vLocal;
in vec4 vColor;

out vec4 fragColor;

void main() {
  float r = length(vLocal);
  float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (alpha <= 0.003)
    discard;
  fragColor = vec4(vColor.rgb * (1.15 - 0.3 * r), alpha);
}
