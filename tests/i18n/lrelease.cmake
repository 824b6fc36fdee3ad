# Compiles each .ts of SOURCES with LRELEASE into OUT; fails on an error or a warning lrelease
# gives, or on a message it drops or finds unfinished.
foreach(source IN LISTS SOURCES)
  if(NOT source MATCHES "\\.ts$")
    continue()
  endif()
  get_filename_component(name "${source}" NAME_WE)
  execute_process(
    COMMAND "${LRELEASE}" "${source}" -qm "${OUT}/${name}.qm"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  message("${output}${errors}")
  if(NOT status EQUAL 0 OR errors MATCHES "(Warning|Error|error)" OR output MATCHES "(Dropped|ignored)" OR
     NOT output MATCHES " 0 unfinished")
    message(FATAL_ERROR "lrelease does not take ${source}")
  endif()
endforeach()
