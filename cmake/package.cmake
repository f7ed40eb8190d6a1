# The Debian package: `cmake --build BUILD --target deb` writes marrowdale_VERSION_ARCH.deb into
# the build folder. `make deb` configures a build of its own for it, with Debian's build flags.
add_custom_target(deb
  COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/debian/make-deb
          ${PROJECT_VERSION} ${PROJECT_HOMEPAGE_URL} $<TARGET_FILE:marrowdale> ${MARROWDALE_DAT}
          $<TARGET_FILE:assetgen> ${CMAKE_BINARY_DIR}/deb-root ${CMAKE_BINARY_DIR}
  DEPENDS marrowdale datafile assetgen
  COMMENT "Building the Debian package"
  VERBATIM)
