# cmake -DNM=<nm> -DMODULE=<file.so> -DOUTPUT=<file> -P WriteModuleImports.cmake
# Writes the linker's dynamic list of the symbols in the platform namespace that MODULE leaves
# undefined (see ModuleExports.cmake). OUTPUT is rewritten only when its contents change, so the
# program is linked again only then.
execute_process(COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot list the undefined symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(text "{\n")
foreach(symbol IN LISTS symbols)
  # nm writes a versioned symbol as name@VERSION; the program's own have no version.
  string(REGEX REPLACE "@.*" "" symbol "${symbol}")
  if(symbol MATCHES "8platform")
    string(APPEND text "  ${symbol};\n")
  endif()
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
