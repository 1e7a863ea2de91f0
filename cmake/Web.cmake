# The web build (emscripten): SDL2 and Bullet come from the wasm prefix that scripts/web-deps builds, GL is the
# browser's WebGL 2, and the game is a page (zapwell.html, .js, .wasm, .data) instead of a binary.
set(ZW_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2, Bullet and the header-only libraries built for wasm")
if(NOT ZW_WEB_PREFIX OR NOT EXISTS "${ZW_WEB_PREFIX}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "ZW_WEB_PREFIX must name the folder scripts/web-deps prints (got '${ZW_WEB_PREFIX}')")
endif()
# pkg-config must see the wasm prefix alone: the host's .pc files would pull in the desktop SDL.
set(ENV{PKG_CONFIG_LIBDIR} "${ZW_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Emscripten's toolchain confines find_library to its sysroot; the prefix is one more root.
list(APPEND CMAKE_FIND_ROOT_PATH "${ZW_WEB_PREFIX}")
# Wasm SIMD (128-bit vectors), which the browsers the README names run: the solver's four-wide rows are
# written with SSE2 intrinsics, which emscripten maps onto wasm SIMD, and the compiler may vectorise the rest;
# Bullet comes from the prefix's simd/ build (scripts/web-deps makes both). -DZW_WEB_SIMD=OFF builds the plain
# page, for browsers without wasm SIMD and to compare.
option(ZW_WEB_SIMD "Build the page with wasm SIMD" ON)
if(ZW_WEB_SIMD)
  add_compile_options(-msimd128 -msse2)
  add_link_options(-msimd128)
  if(EXISTS "${ZW_WEB_PREFIX}/simd/lib/pkgconfig/bullet.pc")
    set(ENV{PKG_CONFIG_LIBDIR} "${ZW_WEB_PREFIX}/simd/lib/pkgconfig:${ZW_WEB_PREFIX}/lib/pkgconfig")
  else()
    message(WARNING "${ZW_WEB_PREFIX} has no wasm SIMD Bullet (an older scripts/web-deps made it): the plain one is linked")
  endif()
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
foreach(lib nlohmann_json::nlohmann_json glm::glm Threads::Threads)
  add_library(${lib} INTERFACE IMPORTED)
endforeach()
set_target_properties(nlohmann_json::nlohmann_json glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ZW_WEB_PREFIX}/include")
set(ZW_STB_INCLUDE "${ZW_WEB_PREFIX}/include/stb")
# The content is preloaded into the page's file system at this path.
set(ZW_CONTENT_DIR "/content")
set(ZW_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ZW_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(ZW_WEB_CONTENT "${CMAKE_BINARY_DIR}/web-content" CACHE PATH "The content folder as the page ships it")

# The page: index.html (web/index.html) loads zapwell.js, which fetches zapwell.wasm and the packed content
# (zapwell.data). The page is ours rather than emscripten's shell, so it can check for WebGL 2 before anything
# downloads.
function(zw_web_page target)
  # site/ holds the page's files and nothing else: it is what gets served.
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
  set(prejs "${CMAKE_SOURCE_DIR}/web/pre.js")
  target_link_options(${target} PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # SDL's audio calls these; without them the page raises a ReferenceError. A file, so no shell sees the $.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.txt"
    "-sEXPORTED_RUNTIME_METHODS=['FS']" -sEXIT_RUNTIME=0 -lidbfs.js
    --pre-js "${prejs}" --preload-file "${ZW_WEB_CONTENT}@/content")
  # A change of content packs the data file again: web/pack-content touches the stamp when it changed.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${prejs}" "${ZW_WEB_CONTENT}.stamp")
  add_custom_target(zw_web_content
    COMMAND "${CMAKE_SOURCE_DIR}/web/pack-content" "${CMAKE_SOURCE_DIR}/content" "${ZW_WEB_CONTENT}"
    BYPRODUCTS "${ZW_WEB_CONTENT}.stamp"
    COMMENT "Packing the content the page ships")
  add_dependencies(${target} zw_web_content)
  # The page's own files and the offline copy's list of hashes, on every build (a quick step that writes
  # only what changed).
  add_custom_target(zw_web_site ALL
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/stamp-site" "${CMAKE_SOURCE_DIR}/web" "${CMAKE_BINARY_DIR}/site"
    COMMENT "Stamping the page")
  add_dependencies(zw_web_site ${target})
endfunction()
