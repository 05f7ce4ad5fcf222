#version 450
// The text bitmap already carries colour and coverage (straight alpha); the pipeline blends it.

layout(set = 1, binding = 0) uniform texture2D text_tex;
layout(set = 1, binding = 1) uniform sampler text_samp;

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 out_color;

void main() {
    out_color = texture(sampler2D(text_tex, text_samp), v_uv);
}
