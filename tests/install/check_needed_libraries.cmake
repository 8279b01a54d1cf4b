# cmake -DPROGRAM=... -P check_needed_libraries.cmake
# Fails when the program needs a library of the device or of printing.
execute_process(COMMAND readelf -d ${PROGRAM} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf -d ${PROGRAM} failed:\n${errors}")
endif()
if(NOT output MATCHES "libQt6Core")
  message(FATAL_ERROR "readelf shows no libraries of ${PROGRAM}:\n${output}")
endif()
foreach(library libQt6Gui libQt6Widgets libQt6PrintSupport libQt6SerialPort libQt6Sql libftdi libusb)
  if(output MATCHES "NEEDED[^\n]*${library}")
    message(FATAL_ERROR "${PROGRAM} needs ${library}:\n${output}")
  endif()
endforeach()
message(STATUS "${PROGRAM}: no device or print library")
