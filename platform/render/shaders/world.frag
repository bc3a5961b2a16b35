#version 330 core
// The lit colour (over the texture when TEXTURED), hazed toward the sky with distance. The
// untextured program has no fetch at all: a rasteriser may pay for one even where a branch
// on a uniform would skip it.
in vec3 vWorld;
in vec4 vScale;
in vec3 vOffset;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif

uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end distance

out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUV) * vScale;
#else
  vec4 base = vScale;
#endif
  float distance = length(uCameraPosition - vWorld);
  float haze = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * 0.85;
  fragColor = vec4(mix(base.rgb + vOffset, uFogColor, haze), base.a);
}
