# Writes view.js with the wire's constants as the C++ defines them:
#   cmake -DNODE=... -DWIRE=<page_wire.js> -DIN=<view.js> -DOUT=<view.js written>
#     "-DSCRIPTS=<the page's scripts>" -P WriteWire.cmake
# The constants come by their C++ names (Wire.cpp) and the scripts name them so: the build stops
# at a name a script reads that the C++ has not, and at a constant no script reads, whose values a
# record would then carry unread.
cmake_policy(SET CMP0057 NEW)
execute_process(
  COMMAND "${NODE}" "${WIRE}"
  OUTPUT_VARIABLE DS_WIRE
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed OR NOT DS_WIRE MATCHES "^{(\"[A-Za-z]+\": [0-9]+(, )?)+}$")
  message(FATAL_ERROR "The wire's constants could not be had: '${DS_WIRE}'")
endif()
string(REGEX MATCHALL "\"[A-Za-z]+\"" defined "${DS_WIRE}")
string(REPLACE "\"" "" defined "${defined}")

set(read "")
foreach(script IN LISTS SCRIPTS)
  file(READ "${script}" text)
  string(REGEX MATCHALL "(sf|Panels)[A-Z][A-Za-z]*" names "${text}")
  list(APPEND read ${names})
endforeach()
list(REMOVE_DUPLICATES read)
foreach(name IN LISTS read)
  if(NOT name IN_LIST defined)
    message(FATAL_ERROR "The page reads ${name}, which the wire has not (web/tools/Wire.cpp)")
  endif()
endforeach()
foreach(name IN LISTS defined)
  if(NOT name IN_LIST read)
    message(FATAL_ERROR "No script of the page reads the wire's ${name}")
  endif()
endforeach()
configure_file("${IN}" "${OUT}" @ONLY)
