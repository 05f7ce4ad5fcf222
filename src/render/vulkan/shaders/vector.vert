#version 450
// Scene units to clip space: the shorter side of the frame spans -1 ... 1.

layout(set = 0, binding = 0) uniform Uniforms {
    float scale_x;
    float scale_y;
} u;

layout(location = 0) in vec2 pos;
layout(location = 1) in vec4 color;

layout(location = 0) out vec4 v_color;

void main() {
    gl_Position = vec4(pos.x * u.scale_x, pos.y * u.scale_y, 0.0, 1.0);
    v_color = color;
}
