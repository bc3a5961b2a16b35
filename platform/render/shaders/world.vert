#version 330 core
// Lit world meshes, one instance per drawn object. The light is worked out per vertex
// (flat-ish shapes, many pixels): the pixels only add the texture, and the haze when
// PIXEL_HAZE. Without it the haze is mixed in here: across a small shape's triangle it
// barely changes, but the ground's triangles reach from the feet to the horizon.
// Untextured, the lit colour is summed here and passed on whole: a software rasteriser
// pays for every float it interpolates, at every triangle and every pixel.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iRow0;  // the model matrix's top rows (the last is 0 0 0 1)
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec2 iExtra;  // x: flash toward white, y: unlit
layout(location = 8) in vec3 iNormal0;  // the normals' matrix, worked out once per object
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;

uniform mat4 uViewProjection;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uHaze;  // from how far, how much more per unit farther, at most

#ifdef PIXEL_HAZE
out vec3 vWorld;
#endif
#ifdef TEXTURED
out vec2 vUV;
out vec4 vScale;   // the texture's colour is multiplied by this...
out vec3 vOffset;  // ...and this is added (rim light, flash)
#else
out vec4 vColor;
#endif

void main() {
  vec4 local = vec4(aPosition, 1.0);
  vec4 world = vec4(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local), 1.0);
  vec3 light = vec3(1.0);
  vec3 rim = vec3(0.0);
  if (iExtra.y < 0.5) {
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float sun = max(dot(n, uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float facing = 1.0 - max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0);
    light = ambient + uLightColor * sun;
    rim = facing * facing * facing * 0.25 * uSkyAmbient;
  }
  float flash = clamp(iExtra.x, 0.0, 1.0);
  vec3 scale = iColor.rgb * light * (1.0 - flash);
  vec3 offset = rim * (1.0 - flash) + vec3(flash);
#ifdef PIXEL_HAZE
  vWorld = world.xyz;
#else
  float distance = length(uCameraPosition - world.xyz);
  float haze = clamp((distance - uHaze.x) * uHaze.y, 0.0, uHaze.z);
  scale *= 1.0 - haze;
  offset = mix(offset, uFogColor, haze);
#endif
#ifdef TEXTURED
  vScale = vec4(scale, iColor.a);
  vOffset = offset;
  vUV = aUV;
#else
  vColor = vec4(scale + offset, iColor.a);
#endif
  gl_Position = uViewProjection * world;
}
