#version 330 core
// The lit colour (over the texture when TEXTURED), hazed toward the sky with distance here
// when PIXEL_HAZE, else already in the vertex shader. The untextured programs have no fetch
// at all: a rasteriser may pay for one even where a branch on a uniform would skip it.
#ifdef TEXTURED
in vec4 vScale;
in vec3 vOffset;
in vec2 vUV;
uniform sampler2D uTexture;
#else
in vec4 vColor;
#endif
#ifdef PIXEL_HAZE
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uHaze;  // from how far, how much more per unit farther, at most
#endif

out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUV) * vScale;
  vec4 color = vec4(base.rgb + vOffset, base.a);
#else
  vec4 color = vColor;
#endif
#ifdef PIXEL_HAZE
  float distance = length(uCameraPosition - vWorld);
  float haze = clamp((distance - uHaze.x) * uHaze.y, 0.0, uHaze.z);
  fragColor = vec4(mix(color.rgb, uFogColor, haze), color.a);
#else
  fragColor = color;
#endif
}
