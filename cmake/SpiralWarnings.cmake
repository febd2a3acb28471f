# Warnings for our own targets only; third-party headers are included as system headers.
set(SPIRAL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)

function(spiral_target_defaults target)
  target_compile_options(${target} PRIVATE ${SPIRAL_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
