# district_exports_for(<program> <module>)
# Links <program> so that it exports only the symbols of its own the loadable <module> binds to
# (undefined in the module and in the platform namespace), instead of every symbol it has. The
# list is made from the built module each time it changes (cmake/WriteModuleImports.cmake), so
# it follows the module's sources; a symbol the module needs that the program lacks still fails
# the module's loading, and tests/app/ProgramLibrariesTest checks for one.
#
# Exporting everything would put the program's own definitions before the libraries' for every
# library of the process: the lazily bound libraries' forwarders (platform/foundation/
# LazyLibrary.h) and the program's copies of inline standard-library functions would serve the
# calls of the web engine's libraries too.
function(district_exports_for program module)
  set(list_file ${CMAKE_BINARY_DIR}/${module}.imports)
  if(NOT TARGET ${module}-imports)
    add_custom_command(OUTPUT ${list_file}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=$<TARGET_FILE:${module}> -DOUTPUT=${list_file}
              -P ${CMAKE_SOURCE_DIR}/cmake/WriteModuleImports.cmake
      DEPENDS ${module} ${CMAKE_SOURCE_DIR}/cmake/WriteModuleImports.cmake
      COMMENT "Listing the program symbols ${module} binds to")
    add_custom_target(${module}-imports DEPENDS ${list_file})
  endif()
  add_dependencies(${program} ${module}-imports)
  target_link_options(${program} PRIVATE LINKER:--dynamic-list=${list_file})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${list_file})
endfunction()
