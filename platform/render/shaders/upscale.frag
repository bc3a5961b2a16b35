#version 330 core
// The world's smaller picture over the view: colour smoothed between its pixels, depth
// taken as it is, so that what is drawn after it meets the world where it stands.
in vec2 vUv;

uniform sampler2D uColour;
uniform sampler2D uDepth;

out vec4 fragColor;

void main() {
  fragColor = vec4(texture(uColour, vUv).rgb, 1.0);
  gl_FragDepth = texture(uDepth, vUv).r;
}
