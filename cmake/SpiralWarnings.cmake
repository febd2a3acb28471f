# Warnings for our own targets only; third-party headers are included as system headers.
set(SPIRAL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)

# A library publishes only the headers of its own folder (those it lists), under their
# paths from the project root, so a file sees the headers of what its target links and no
# others: an include that runs up the layers fails to compile. The headers are linked into
# a folder of the build tree, one per library. Programs (tests, tools, benchmarks,
# main.cpp) and the tests' helper libraries stand above everything and see the whole tree,
# as do the object libraries that are parts of a library and publish nothing.
function(spiral_target_defaults target)
  target_compile_options(${target} PRIVATE ${SPIRAL_WARNINGS})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "OBJECT_LIBRARY")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^tests/")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    return()
  endif()
  set(published ${PROJECT_BINARY_DIR}/published/${target})
  file(REMOVE_RECURSE ${published})
  file(MAKE_DIRECTORY ${published})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.hpp$")
      continue()
    endif()
    get_filename_component(header ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
    string(FIND "${path}" "${folder}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    get_filename_component(parent ${published}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${header} ${published}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${published}>)
endfunction()
