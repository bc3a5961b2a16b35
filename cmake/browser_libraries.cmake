# The libraries of the browser build, as the same targets the desktop build finds on the
# system: static wasm archives and headers in the sysroot that scripts/web_sysroot builds.
set(LT_WEB_SYSROOT "" CACHE PATH "The wasm sysroot made by scripts/web_sysroot")
if(NOT EXISTS "${LT_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "LT_WEB_SYSROOT must name a sysroot made by scripts/web_sysroot "
                      "(got '${LT_WEB_SYSROOT}')")
endif()

function(add_sysroot_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(name ${ARGN})
    list(APPEND archives ${LT_WEB_SYSROOT}/lib/lib${name}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LT_WEB_SYSROOT}/include;${LT_WEB_SYSROOT}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

add_sysroot_library(nlohmann_json::nlohmann_json)
add_sysroot_library(CLI11::CLI11)
add_sysroot_library(SQLite::SQLite3 sqlite3)
add_sysroot_library(box2d::box2d box2d)
add_sysroot_library(PkgConfig::SDL2 SDL2)
add_sysroot_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
add_sysroot_library(PkgConfig::SDL2_IMAGE SDL2_image)
add_sysroot_library(PkgConfig::SDL2_MIXER SDL2_mixer)
set(LT_GL_LIBRARY "")

# The page's file system holds the shaders and the designer data at these folders.
set(LT_RUNTIME_SHADER_DIR /shaders)
set(LT_RUNTIME_DATA_DIR /data)
# The game catches its own errors (bad data, a shader that does not compile).
# libc++ 13 has coroutines only under std::experimental, which clang 14 warns about.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
