# What each layer may include, as its links give it: a probe including one header of every
# layer is preprocessed with the layer's include directories. A layer it builds on must be
# found, any other must be missing. Lowest first; the binding layer, at the top, may include all.
set(korvel_layer_sees_os      os)
set(korvel_layer_sees_engine  engine os)
set(korvel_layer_sees_shapes  shapes engine os)
set(korvel_layer_sees_text    text engine os)
set(korvel_layer_sees_typeset typeset engine os)
set(korvel_layer_sees_draw    draw engine os)
set(korvel_layer_sees_render  render draw text engine os)
set(korvel_layer_sees_video   video render draw text engine os)
set(korvel_layers_probed os engine shapes text typeset draw render video python)

set(probe_dir "${CMAKE_CURRENT_BINARY_DIR}/layer_probes")
foreach(included ${korvel_layers_probed})
  file(GLOB headers RELATIVE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/${included}/*.hpp")
  list(SORT headers)
  list(GET headers 0 header)
  set(korvel_probe_header_${included} "${header}")
  file(CONFIGURE OUTPUT "${probe_dir}/${included}.cpp" CONTENT "#include \"${header}\"\n")
endforeach()

foreach(layer os engine shapes text typeset draw render video)
  if(NOT TARGET korvel_${layer})
    continue()
  endif()
  foreach(included ${korvel_layers_probed})
    set(name "layers.${layer}_includes_${included}")
    add_test(NAME ${name}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++23 -E -o /dev/null
                     "-I$<JOIN:$<TARGET_PROPERTY:korvel_${layer},INCLUDE_DIRECTORIES>,;-I>"
                     "${probe_dir}/${included}.cpp"
             COMMAND_EXPAND_LISTS)
    if(NOT included IN_LIST korvel_layer_sees_${layer})
      # Passes only when the probe's one include fails, and for want of the file.
      set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION
        "${included}\\.cpp:1:[0-9]+: fatal error: ${korvel_probe_header_${included}}: No such file or directory")
    endif()
  endforeach()
endforeach()
