#version 330 core
// One warm sun, a sky/ground ambient, a soft rim, distance haze toward the sky colour.
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec2 vExtra;

uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end distance
uniform sampler2D uTexture;
uniform bool uUseTexture;

out vec4 fragColor;

void main() {
  vec4 base = vColor;
  if (uUseTexture)
    base *= texture(uTexture, vUV);
  vec3 color = base.rgb;
  if (vExtra.y < 0.5) {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
    color = base.rgb * (ambient + uLightColor * sun) + rim * uSkyAmbient;
  }
  color = mix(color, vec3(1.0), clamp(vExtra.x, 0.0, 1.0));
  float distance = length(uCameraPosition - vWorld);
  float haze = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  color = mix(color, uFogColor, haze * 0.85);
  fragColor = vec4(color, base.a);
}
