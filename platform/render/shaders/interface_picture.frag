#version 330 core
// The screen canvases as last drawn, premultiplied, one texel per pixel of the view.
uniform sampler2D uPicture;
uniform vec2 uViewOrigin;

out vec4 fragColor;

void main() {
  fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy - uViewOrigin), 0);
}
