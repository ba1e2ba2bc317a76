# Install layout (Debian's for a game package under /usr): the binaries in bin, the content in
# share/perfect-torque, the desktop entry, icons and AppStream metadata where desktops look for them.
# `make package` turns the same tree into a .deb with CPack.
include(GNUInstallDirs)
set(PT_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/perfect-torque)

install(TARGETS perfect-torque RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Loaded by the game only when a collector is configured (game/services/CollectorModule.h).
install(TARGETS perfect-torque-collector LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/perfect-torque)
if(TARGET perfect-torque-author)
  install(TARGETS perfect-torque-author RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${PT_DATA_SUBDIR}
        PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.perfecttorque.PerfectTorque.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.perfecttorque.PerfectTorque.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/perfect-torque.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(px 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/${px}/perfect-torque.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME perfect-torque)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Perfect Torque developers <maintainers@users.noreply.c-seed-f8e41e33.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual game: drive the screws, build the products")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Each level shows one product built from parts and screws; hold to drive the current\nscrew and let go to be judged Bad, Good or Perfect. Money, upgrades, chapters of\nproducts and drill tools around the loop.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

# The package unpacked into a scratch root plays the win script with its own content.
add_test(NAME package.unpacked_plays COMMAND ${CMAKE_SOURCE_DIR}/tests/package/run.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(package.unpacked_plays PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" RUN_SERIAL FALSE)
