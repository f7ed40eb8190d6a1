# The web build (configured with emcmake): the game compiled to WebAssembly against the Allegro
# that tools/web/build-allegro makes, with our browser port in it. The page, the datafile and the
# tools come from elsewhere (platform/web/site, the Linux build).
set(MARROWDALE_ALLEGRO_DIR "" CACHE PATH "where tools/web/build-allegro built the web Allegro")
if(NOT EXISTS "${MARROWDALE_ALLEGRO_DIR}/lib/liballeg.a")
  message(FATAL_ERROR "no web Allegro in MARROWDALE_ALLEGRO_DIR='${MARROWDALE_ALLEGRO_DIR}'; "
                      "run tools/web/build-allegro first (make web does)")
endif()
add_library(Allegro::allegro STATIC IMPORTED)
set_target_properties(Allegro::allegro PROPERTIES
  IMPORTED_LOCATION "${MARROWDALE_ALLEGRO_DIR}/lib/liballeg.a"
  INTERFACE_INCLUDE_DIRECTORIES
    "${CMAKE_SOURCE_DIR}/platform/web/allegro/include;${MARROWDALE_ALLEGRO_DIR}/src/include"
  INTERFACE_COMPILE_DEFINITIONS ALLEGRO_STATICLINK)

# marrowdale.js and marrowdale.wasm. The main loop never returns: Asyncify lets it pause at each
# yield for the browser's next frame. It is reached by direct calls only (main, main_loop,
# seam_yield, web_yield), so no call through a pointer needs Asyncify's costly bookkeeping.
# marrowdale.js is the script of the page's Web Worker that runs the game (platform/web/worker.js,
# at its end): it defines Marrowdale(settings), which starts one game, and the worker calls it
# again to play again without a reload. The page hands the worker the canvas, the WebAssembly and
# the datafile it fetched; the datafile goes into the in-memory file system before main runs
# (platform/web/port.js), and the page learns of the end by the worker's message.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
set(MARROWDALE_WEB_PORT_JS "${CMAKE_SOURCE_DIR}/platform/web/port.js")
set(MARROWDALE_WEB_WORKER_JS "${CMAKE_SOURCE_DIR}/platform/web/worker.js")
add_link_options(-sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=worker
                 -sFORCE_FILESYSTEM=1 -sMODULARIZE=1 -sEXPORT_NAME=Marrowdale
                 "--pre-js=${MARROWDALE_WEB_PORT_JS}" "--extern-post-js=${MARROWDALE_WEB_WORKER_JS}")
