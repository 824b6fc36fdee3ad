# Writes the start-up script: cmake -DNODE=... -DCLIP_LIMIT=<clip_limit.js>
#   -DSTART_STATE=<start_state.js> -DLOGO_CLIP=<the clip> -DCLIP_NAME=... -DIN=<boot.js> -DOUT=<boot.js written> -P WriteBoot.cmake
# The clip's name as the build gives it, the reader's limit on its size as the reader's own
# constant prints it (ClipLimit.cpp, compiled for Node.js), and the window as the program starts
# it with its logo's first frame (StartState.cpp).
execute_process(
  COMMAND "${NODE}" "${CLIP_LIMIT}"
  OUTPUT_VARIABLE DS_LOGO_CLIP_FILE_BYTES
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed OR NOT DS_LOGO_CLIP_FILE_BYTES MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "The clip reader's limit could not be had: '${DS_LOGO_CLIP_FILE_BYTES}'")
endif()
execute_process(
  COMMAND "${NODE}" "${START_STATE}" "${LOGO_CLIP}"
  OUTPUT_VARIABLE DS_START_STATE
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed OR NOT DS_START_STATE MATCHES "^{.*}$")
  message(FATAL_ERROR "The window's start could not be had: '${DS_START_STATE}'")
endif()
set(DS_LOGO_CLIP_NAME "${CLIP_NAME}")
configure_file("${IN}" "${OUT}" @ONLY)
