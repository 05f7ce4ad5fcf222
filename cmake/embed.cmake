# korvel_embed(<target> <symbol> <file>): links the bytes of <file> into <target> as
#   extern "C" const unsigned char <symbol>[]; extern "C" const unsigned long long <symbol>_size;
# The bytes are pulled in by the assembler (.incbin), so large assets cost no compile time.
function(korvel_embed target symbol file)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.S")
  file(WRITE "${out}.in"
"    .section .rodata
    .balign 16
    .global ${symbol}
    .type ${symbol}, @object
${symbol}:
    .incbin \"@EMBED_FILE@\"
.L${symbol}_end:
    .byte 0
    .balign 8
    .global ${symbol}_size
    .type ${symbol}_size, @object
${symbol}_size:
    .quad .L${symbol}_end - ${symbol}
    .section .note.GNU-stack,\"\",@progbits
")
  set(EMBED_FILE "${file}")
  configure_file("${out}.in" "${out}" @ONLY)
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${file}" LANGUAGE ASM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
