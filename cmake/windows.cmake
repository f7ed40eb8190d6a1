# The Windows build (configured with cmake/mingw-w64-x86_64.cmake): the game and its unit tests
# against the static Allegro that tools/windows/build-allegro makes. The datafile, the tools and
# the benchmarks come from the Linux build.
set(MARROWDALE_ALLEGRO_PREFIX "" CACHE PATH "where build-allegro installed the Windows Allegro")
if(NOT EXISTS "${MARROWDALE_ALLEGRO_PREFIX}/lib/liballeg.a")
  message(FATAL_ERROR "no Windows Allegro at MARROWDALE_ALLEGRO_PREFIX='${MARROWDALE_ALLEGRO_PREFIX}'; "
                      "run tools/windows/build-allegro first (make windows does)")
endif()
add_library(Allegro::allegro STATIC IMPORTED)
set_target_properties(Allegro::allegro PROPERTIES
  IMPORTED_LOCATION "${MARROWDALE_ALLEGRO_PREFIX}/lib/liballeg.a"
  INTERFACE_INCLUDE_DIRECTORIES "${MARROWDALE_ALLEGRO_PREFIX}/include"
  INTERFACE_COMPILE_DEFINITIONS ALLEGRO_STATICLINK
  INTERFACE_LINK_LIBRARIES "gdi32;winmm;ole32;dxguid;dinput;ddraw;dsound")

# libgcc, libstdc++ and winpthread linked in: the programs need no DLL beside the system's.
add_link_options(-static)
