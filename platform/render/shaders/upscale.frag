#version 330 core
// The world's smaller picture over the view, smoothed between its pixels.
in vec2 vUv;

uniform sampler2D uColour;

out vec4 fragColor;

void main() {
  fragColor = vec4(texture(uColour, vUv).rgb, 1.0);
}
