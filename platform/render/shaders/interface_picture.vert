#version 330 core
// Rectangles of the view in its own pixels, y up.
layout(location = 0) in vec2 aPosition;

uniform vec2 uViewSize;

void main() {
  gl_Position = vec4(aPosition / uViewSize * 2.0 - 1.0, 0.0, 1.0);
}
