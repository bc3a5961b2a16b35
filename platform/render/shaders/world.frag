#version 330 core
// The lit colour over the texture, hazed toward the sky with distance.
in vec3 vWorld;
in vec2 vUV;
in vec4 vScale;
in vec3 vOffset;

uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end distance
uniform sampler2D uTexture;
uniform bool uUseTexture;

out vec4 fragColor;

void main() {
  vec4 base = uUseTexture ? texture(uTexture, vUV) * vScale : vScale;
  float distance = length(uCameraPosition - vWorld);
  float haze = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * 0.85;
  fragColor = vec4(mix(base.rgb + vOffset, uFogColor, haze), base.a);
}
