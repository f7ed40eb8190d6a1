# Builds dat/marrowdale.dat: the level compiler and the asset generator write every object as a
# file into a work folder, then tools/make-datafile packs them with Allegro's dat tool.
file(GLOB LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/level*.txt)
# make-datafile empties this folder before each packing, and refuses one it did not make.
set(DATAFILE_WORK ${CMAKE_BINARY_DIR}/datafile-objects)
add_custom_command(
  OUTPUT ${MARROWDALE_DAT}
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make-datafile
          $<TARGET_FILE:assetgen> $<TARGET_FILE:levelc>
          ${CMAKE_SOURCE_DIR}/assets/levels ${DATAFILE_WORK} ${MARROWDALE_DAT}
  DEPENDS assetgen levelc ${LEVEL_SOURCES} ${CMAKE_SOURCE_DIR}/tools/make-datafile
          ${CMAKE_SOURCE_DIR}/tools/level-count ${CMAKE_SOURCE_DIR}/src/world/level_state.h
  COMMENT "Packing ${MARROWDALE_DAT}"
  VERBATIM)
add_custom_target(datafile ALL DEPENDS ${MARROWDALE_DAT})
