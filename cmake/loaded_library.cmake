# Libraries the suite loads when a job first needs them (dlopen) rather
# than links: the build still finds each with pkg-config, for its headers
# and for the soname its library file gives, which is what the programs
# load. The package that holds the library is what dpkg-shlibdeps cannot
# see: scripts/package reads it from loaded-libraries.txt in the build.

# kov_loaded_library(PREFIX FIELD): PREFIX is that of a pkg_check_modules()
# that found the library; FIELD the package's control field that names it,
# Depends (a job fails without it) or Recommends (the suite does without).
# Sets PREFIX_SONAME (empty when the library file's soname cannot be read)
# and PREFIX_PACKAGE (empty when dpkg knows no package holding it).
function(kov_loaded_library prefix field)
  set(soname "")
  set(package "")
  list(GET ${prefix}_LINK_LIBRARIES 0 library)
  if(CMAKE_OBJDUMP AND EXISTS "${library}")
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${library}" OUTPUT_VARIABLE dynamic ERROR_QUIET)
    if(dynamic MATCHES "SONAME +([^ \n]+)")
      set(soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  find_program(KOV_DPKG_QUERY dpkg-query)
  if(soname AND KOV_DPKG_QUERY)
    get_filename_component(folder "${library}" DIRECTORY)
    # With /lib a link to /usr/lib, dpkg may know the file under either.
    set(file "${folder}/${soname}")
    string(REGEX REPLACE "^/usr/lib/" "/lib/" other "${file}")
    if(other STREQUAL file)
      string(REGEX REPLACE "^/lib/" "/usr/lib/" other "${file}")
    endif()
    foreach(candidate IN ITEMS "${file}" "${other}")
      execute_process(COMMAND "${KOV_DPKG_QUERY}" -S "${candidate}" OUTPUT_VARIABLE owner
                      RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND owner MATCHES "^([a-z0-9][a-z0-9+.-]+)(:[a-z0-9]+)?: ")
        set(package "${CMAKE_MATCH_1}")
        break()
      endif()
    endforeach()
  endif()
  if(soname)
    set_property(GLOBAL APPEND PROPERTY KOV_LOADED_LIBRARIES "${field} ${soname} ${package}")
  endif()
  set(${prefix}_SONAME "${soname}" PARENT_SCOPE)
  set(${prefix}_PACKAGE "${package}" PARENT_SCOPE)
endfunction()

# loaded-libraries.txt: one line for each, "FIELD SONAME [PACKAGE]".
function(kov_write_loaded_libraries)
  get_property(lines GLOBAL PROPERTY KOV_LOADED_LIBRARIES)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/loaded-libraries.txt" CONTENT "${text}\n")
endfunction()
