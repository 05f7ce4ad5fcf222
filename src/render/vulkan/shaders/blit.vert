#version 450
// One triangle covering the whole viewport (its third corner lies outside and is clipped),
// with texture coordinates 0 ... 1 across the visible part and (0, 0) at the top-left.

layout(location = 0) out vec2 v_uv;

void main() {
    uint v = uint(gl_VertexIndex);
    float x = float((v << 1) & 2u);
    float y = float(v & 2u);
    gl_Position = vec4(2.0 * x - 1.0, 1.0 - 2.0 * y, 0.0, 1.0);
    v_uv = vec2(x, y);
}
