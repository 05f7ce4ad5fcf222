#version 450
// One triangle covering the whole viewport. uv runs from (0, 0) at the bottom-left corner of the
// frame to (1, 1) at the top-right (the viewport is flipped, so clip y = +1 is the top row).

layout(location = 0) out vec2 uv;

void main() {
    uint v = uint(gl_VertexIndex);
    float x = float((v << 1) & 2u);
    float y = float(v & 2u);
    gl_Position = vec4(2.0 * x - 1.0, 2.0 * y - 1.0, 0.0, 1.0);
    uv = vec2(x, y);
}
