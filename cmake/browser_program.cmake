# The page's program: legiontrail.js, .wasm and .data (the shaders, the designer data and
# the fonts, in the page's file system where the desktop program finds them on disk).
set(LT_WEB_FONT_DIR "" CACHE PATH "The fonts to ship (scripts/web subsets DejaVu into it)")
if(NOT EXISTS "${LT_WEB_FONT_DIR}/DejaVuSans.ttf" OR NOT EXISTS "${LT_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
  message(FATAL_ERROR "LT_WEB_FONT_DIR must hold DejaVuSans.ttf and DejaVuSans-Bold.ttf "
                      "(got '${LT_WEB_FONT_DIR}')")
endif()
add_executable(legiontrail browser_main.cpp)
target_link_libraries(legiontrail PRIVATE app)
set(exported _main _StartSound _SetStorageProblem _PrintDrawnInterface)
list(JOIN exported "," exported)
target_link_options(legiontrail PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=[${exported}] -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall]
  -sINVOKE_RUN=1
  # SDL's browser sound calls these from its page-side code (a file: '$' survives no shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/browser_page_functions.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/platform/render/shaders@/shaders"
  "SHELL:--preload-file ${LT_WEB_FONT_DIR}@/usr/share/fonts/truetype/dejavu")
# The packed files are part of the link: a changed data file or font makes a new .data.
file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*
     ${CMAKE_SOURCE_DIR}/platform/render/shaders/* ${LT_WEB_FONT_DIR}/*.ttf)
set_target_properties(legiontrail PROPERTIES LINK_DEPENDS "${packed}")
