#version 450
// Output pixel centres fall on the shared corner of 2 x 2 source texels, so the linear sampler
// averages each block; sampling the sRGB source decodes first, so the average is in linear light.

layout(set = 0, binding = 0) uniform texture2D src_tex;
layout(set = 0, binding = 1) uniform sampler src_samp;

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;

void main() {
    out_color = texture(sampler2D(src_tex, src_samp), v_uv);
}
