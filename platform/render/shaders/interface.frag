#version 330 core
// The atlas holds premultiplied alpha; the output is premultiplied too.
// A software rasteriser pays for both sides of a branch at every pixel, so what a batch does
// not need is left out of its program: RADIAL_FILL for batches that hold a radial fill,
// WORLD_DEPTH for life bars over a world drawn smaller.
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vFill;
in float vGrey;

uniform sampler2D uAtlas;
#ifdef WORLD_DEPTH
// The world's depth is a texture over the game view (x, y, width, height in window pixels),
// not the depth buffer.
uniform sampler2D uWorldDepth;
uniform vec4 uGameView;
#endif

out vec4 fragColor;

const float PI = 3.14159265;

// Whether the fill keeps this point of the element's rectangle.
bool Filled() {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  if (method == 1)
    return vLocal.x <= amount;
  if (method == 2)
    return vLocal.y <= amount;
#ifdef RADIAL_FILL
  if (method == 3) {
    // Clockwise from the top, around the centre.
    vec2 d = vLocal - vec2(0.5);
    float turn = atan(d.x, d.y) / (2.0 * PI);
    return fract(turn + 1.0) <= amount;
  }
#endif
  return true;
}

#ifdef WORLD_DEPTH
// Whether the world stands in front of this point, as the depth buffer's LEQUAL would judge.
bool BehindTheWorld() {
  vec2 uv = (gl_FragCoord.xy - uGameView.xy) / uGameView.zw;
  return gl_FragCoord.z > texture(uWorldDepth, uv).r;
}
#else
bool BehindTheWorld() {
  return false;
}
#endif

void main() {
  if (!Filled() || BehindTheWorld())
    discard;
  vec4 texel = texture(uAtlas, vUv);
  float luma = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  texel.rgb = mix(texel.rgb, vec3(luma * 0.85), vGrey);
  fragColor = texel * vec4(vColor.rgb * vColor.a, vColor.a);
}
