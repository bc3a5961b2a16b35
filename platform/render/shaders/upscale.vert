#version 330 core
// The view's four corners as a strip, made from the vertex number: no buffers needed. Two
// triangles edge to edge cost the rasteriser less than one that overhangs the view.
out vec2 vUv;

void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
