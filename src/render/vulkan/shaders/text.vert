#version 450
// Positions map to clip space as the meshes' do; the texture coordinate passes through.

layout(set = 0, binding = 0) uniform Uniforms {
    float scale_x;
    float scale_y;
} u;

layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;

layout(location = 0) out vec2 v_uv;

void main() {
    gl_Position = vec4(pos.x * u.scale_x, pos.y * u.scale_y, 0.0, 1.0);
    v_uv = uv;
}
