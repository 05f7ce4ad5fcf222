#version 450
// An escape-time fractal per pixel. The frame's height spans 2 / zoom units of the complex plane
// and its width 2 * aspect / zoom. The Mandelbrot set iterates z from 0 with c the pixel's point
// (the view centred on (p0, p1)); the Julia set iterates z from the pixel's point (the view
// centred on 0) with c = (p0, p1). Points that never escape and points escaping at once both
// take color_a; later escapes blend towards color_b.

layout(constant_id = 0) const bool kJulia = false;

layout(set = 0, binding = 0) uniform Uniform {
    float p0;
    float p1;
    float zoom;
    uint max_iter;
    vec4 color_a;
    vec4 color_b;
    float alpha;
    float aspect;
    float _pad1;
    float _pad2;
} u;

layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 out_color;

void main() {
    vec2 view = vec2((uv.x - 0.5) * 2.0 * u.aspect / u.zoom, (uv.y - 0.5) * 2.0 / u.zoom);
    vec2 z = kJulia ? view : vec2(0.0);
    vec2 c = kJulia ? vec2(u.p0, u.p1) : view + vec2(u.p0, u.p1);
    uint iter = 0u;
    while (iter < u.max_iter) {
        z = vec2(z.x * z.x - z.y * z.y + c.x, 2.0 * z.x * z.y + c.y);
        if (z.x * z.x + z.y * z.y > 4.0) break;
        iter += 1u;
    }
    vec4 colour = iter >= u.max_iter ? u.color_a : mix(u.color_a, u.color_b, float(iter) / float(u.max_iter));
    colour.a *= u.alpha;
    out_color = colour;
}
