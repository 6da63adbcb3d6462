# cmake --install: the menu on PATH, the three programs with it in a folder
# of the suite's own (names such as `estimate` are too plain for bin/), the
# tools, the manual page and the documentation.
include(GNUInstallDirs)

set(KOV_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/fitness-suite")
set(KOV_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/fitness-suite")

# The programs find each other beside themselves (their own folder, read
# from /proc/self/exe, which resolves links): so all four live together with
# kov-pdf, the PDF maker they start, and kov-zones, the time zone module the
# imports load; bin/vorn is a relative link to the menu there.
install(TARGETS vorn estimate vitallog vor6ovl RUNTIME DESTINATION "${KOV_PROGRAM_DIR}")
install(TARGETS kov-zones LIBRARY DESTINATION "${KOV_PROGRAM_DIR}")
if(TARGET kov-pdf)
  install(TARGETS kov-pdf RUNTIME DESTINATION "${KOV_PROGRAM_DIR}")
endif()
install(TARGETS kov-make-demo kov-keyecho RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

file(RELATIVE_PATH KOV_MENU_LINK "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBEXECDIR}/fitness-suite/vorn")
install(CODE "
  set(bindir \"${CMAKE_INSTALL_BINDIR}\")
  if(NOT IS_ABSOLUTE \"\${bindir}\")
    set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
  endif()
  set(link \"\$ENV{DESTDIR}\${bindir}/vorn\")
  message(STATUS \"Installing: \${link} -> ${KOV_MENU_LINK}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${bindir}\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK \"${KOV_MENU_LINK}\" \"\${link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bindir}/vorn\")
")

configure_file("${PROJECT_SOURCE_DIR}/doc/vorn.1.in" "${CMAKE_BINARY_DIR}/doc/vorn.1" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/doc/vorn.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The settings table is written once, in the README; the installed copy is
# cut from it whenever the README changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
file(READ "${PROJECT_SOURCE_DIR}/README.md" KOV_README)
string(FIND "${KOV_README}" "\n## Settings\n" KOV_SETTINGS_START)
if(KOV_SETTINGS_START EQUAL -1)
  message(FATAL_ERROR "README.md has no '## Settings' section to install")
endif()
math(EXPR KOV_SETTINGS_START "${KOV_SETTINGS_START} + 1")
string(SUBSTRING "${KOV_README}" ${KOV_SETTINGS_START} -1 KOV_SETTINGS)
string(FIND "${KOV_SETTINGS}" "\n## " KOV_SETTINGS_END)
string(SUBSTRING "${KOV_SETTINGS}" 0 ${KOV_SETTINGS_END} KOV_SETTINGS)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/doc/settings.md"
     CONTENT "# Fitness suite\n\n${KOV_SETTINGS}\n")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${CMAKE_BINARY_DIR}/doc/settings.md" DESTINATION "${KOV_DOC_DIR}")
