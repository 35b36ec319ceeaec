# What `cmake --install` puts in place beside the programs `fenro` and `fenroctl`: the desktop
# entry, the icon in the hicolor theme, the AppStream metainfo, the session bus's service file, the
# manual pages and the shell completion. Paths follow GNUInstallDirs, so a DESTDIR install (the
# package, scripts/package) and any prefix work. Included from Fenro/app/CMakeLists.txt, where
# FENRO_INSTALL_FILES is the folder of the files installed as they are or filled in here. The
# programs are the install's default component, everything else its component "desktop".
include(GNUInstallDirs)

install(TARGETS fenro fenroctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry: the program's name and icon in menus and the handler of fenro:// addresses.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app.fenro.Fenro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
# The AppStream metainfo for software centres; its screenshots are shots of the gallery
# (scripts/shots), published under FENRO_SCREENSHOTS_URL.
set(FENRO_SCREENSHOTS_URL "https://fenro.app/shots" CACHE STRING "Where the metainfo's screenshots are published")
configure_file(${FENRO_INSTALL_FILES}/app.fenro.Fenro.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/installed/app.fenro.Fenro.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/installed/app.fenro.Fenro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)

# The icon: the scalable drawing, and the sizes menus and panels use drawn from it.
set(FENRO_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/icons/app.fenro.Fenro.svg)
install(FILES ${FENRO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
find_program(FENRO_RSVG_CONVERT rsvg-convert)
set(FENRO_ICON_SIZES 16 24 32 48 64 128 256)
if(FENRO_RSVG_CONVERT)
  set(icon_files "")
  foreach(size IN LISTS FENRO_ICON_SIZES)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(
      OUTPUT ${folder}/app.fenro.Fenro.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${FENRO_RSVG_CONVERT} --width ${size} --height ${size} --output ${folder}/app.fenro.Fenro.png ${FENRO_ICON_SVG}
      DEPENDS ${FENRO_ICON_SVG}
      COMMENT "Drawing the ${size} px icon"
      VERBATIM)
    list(APPEND icon_files ${folder}/app.fenro.Fenro.png)
    install(FILES ${folder}/app.fenro.Fenro.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT desktop)
  endforeach()
  add_custom_target(fenro-icons ALL DEPENDS ${icon_files})
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed (scripts/setup installs librsvg2-bin)")
endif()

# The session bus starts Fenro when a caller (fenroctl) asks for its service and it is not running.
# The installed file names the installed program, in the prefix of the install itself (`cmake
# --install --prefix` may change the configured one); the tests' copy names the one built here.
set(FENRO_SERVICE_TEMPLATE ${FENRO_INSTALL_FILES}/app.fenro.Fenro.service.in)
set(FENRO_SERVICE_EXEC ${CMAKE_INSTALL_FULL_BINDIR}/fenro)
configure_file(${FENRO_SERVICE_TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/installed/app.fenro.Fenro.service @ONLY)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(service_exec "${CMAKE_INSTALL_BINDIR}/fenro")
else()
  set(service_exec "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/fenro")
endif()
set(service_at_install ${CMAKE_CURRENT_BINARY_DIR}/installing/app.fenro.Fenro.service)
install(CODE "set(FENRO_SERVICE_EXEC \"${service_exec}\")
configure_file(\"${FENRO_SERVICE_TEMPLATE}\" \"${service_at_install}\" @ONLY)" COMPONENT desktop)
install(FILES ${service_at_install} DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services COMPONENT desktop)
set(FENRO_SERVICE_EXEC $<TARGET_FILE:fenro>)
file(READ ${FENRO_SERVICE_TEMPLATE} service_text)
string(CONFIGURE "${service_text}" service_text @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/test-services/app.fenro.Fenro.service CONTENT "${service_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FENRO_SERVICE_TEMPLATE})
# Where the tests find the service file that starts the program built here.
set(FENRO_TEST_SERVICES ${CMAKE_CURRENT_BINARY_DIR}/test-services)

# The manual pages, with the version of this build.
foreach(page fenro.1 fenroctl.1)
  configure_file(${FENRO_INSTALL_FILES}/${page}.in ${CMAKE_CURRENT_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT desktop)
endforeach()

# Tab completion for fenroctl in bash: its words, and layout and workspace ids from its queries.
install(FILES ${FENRO_INSTALL_FILES}/fenroctl.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME fenroctl COMPONENT desktop)
