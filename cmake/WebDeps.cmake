# Debian's emscripten must not see /usr/include (its glibc headers break the wasm libc), so
# the header-only libraries we need are offered through a folder of links made here.
set(PRECINCT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/webinc)
file(MAKE_DIRECTORY ${PRECINCT_WEB_INCLUDE})
foreach(lib nlohmann glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: install nlohmann-json3-dev and libglm-dev")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${PRECINCT_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()
add_library(web_deps INTERFACE)
target_include_directories(web_deps SYSTEM INTERFACE ${PRECINCT_WEB_INCLUDE})
