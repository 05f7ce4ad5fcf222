/*
 * Declares the linked-in SPIR-V byte arrays and their sizes, and pairs each shader's vertex and
 * fragment stages as spans with a debug label for the pipeline builder.
 */
#pragma once
// SPIR-V of the shaders, compiled from shaders/*.vert|frag at build time and linked in.
#include <span>

// Each array and its size are defined outside this header, at link time, with C linkage so the
// names are not mangled. The sizes count bytes.
extern "C" const unsigned char korvel_vector_vert_spv[];
extern "C" const unsigned long long korvel_vector_vert_spv_size;
extern "C" const unsigned char korvel_vector_frag_spv[];
extern "C" const unsigned long long korvel_vector_frag_spv_size;
extern "C" const unsigned char korvel_text_vert_spv[];
extern "C" const unsigned long long korvel_text_vert_spv_size;
extern "C" const unsigned char korvel_text_frag_spv[];
extern "C" const unsigned long long korvel_text_frag_spv_size;
extern "C" const unsigned char korvel_blit_vert_spv[];
extern "C" const unsigned long long korvel_blit_vert_spv_size;
extern "C" const unsigned char korvel_blit_frag_spv[];
extern "C" const unsigned long long korvel_blit_frag_spv_size;
extern "C" const unsigned char korvel_fractal_vert_spv[];
extern "C" const unsigned long long korvel_fractal_vert_spv_size;
extern "C" const unsigned char korvel_fractal_frag_spv[];
extern "C" const unsigned long long korvel_fractal_frag_spv_size;

namespace korvel::vulkan {

// The vertex and fragment stages of one shader; `label` names both modules.
struct ShaderPair {
    // This is a borrowed pointer and is not copied, so the string it points to must outlive every
    // use of the pair.
    const char* label;
    std::span<const unsigned char> vertex;
    std::span<const unsigned char> fragment;
};

// The spans view the linked arrays directly, and the label is a string literal, so the pair stays
// valid for the life of the program.
inline ShaderPair vector_shader() {
    return {"korvel-vector-shader",
            {korvel_vector_vert_spv, korvel_vector_vert_spv_size},
            {korvel_vector_frag_spv, korvel_vector_frag_spv_size}};
}

inline ShaderPair text_shader() {
    return {"korvel-text-shader",
            {korvel_text_vert_spv, korvel_text_vert_spv_size},
            {korvel_text_frag_spv, korvel_text_frag_spv_size}};
}

inline ShaderPair blit_shader() {
    return {"korvel-blit-shader",
            {korvel_blit_vert_spv, korvel_blit_vert_spv_size},
            {korvel_blit_frag_spv, korvel_blit_frag_spv_size}};
}

// Both fractal kinds share these stages; a specialisation constant picks the kind.
inline ShaderPair fractal_shader(const char* label) {
    // Unlike the other shaders, the label here is the caller's pointer. create_fractal_pipeline
    // keeps its string alive while the pair is in use.
    return {label, {korvel_fractal_vert_spv, korvel_fractal_vert_spv_size},
            {korvel_fractal_frag_spv, korvel_fractal_frag_spv_size}};
}

}  // namespace korvel::vulkan
