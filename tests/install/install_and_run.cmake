# cmake -DBUILD_DIR=... -DROOT=... -P install_and_run.cmake
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected
    usr/bin/talix-control
    usr/bin/talix-cli
    usr/bin/talix-logger-sim
    usr/libexec/talix-control/talix-cli-full
    usr/share/applications/talix-control.desktop
    usr/share/metainfo/jp.talix.TalixControl.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/talix-control.svg
    usr/share/icons/hicolor/48x48/apps/talix-control.png
    usr/share/icons/hicolor/256x256/apps/talix-control.png
    usr/lib/udev/rules.d/60-talix-logger-adapter.rules
    usr/share/man/man1/talix-cli.1.gz
    usr/share/man/man1/talix-logger-sim.1.gz
    usr/share/man/man1/talix-control.1.gz
    usr/share/bash-completion/completions/talix-cli
    usr/share/doc/talix-control/copyright
    usr/share/doc/talix-control/changelog.gz)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${ROOT}/${file})
    message(FATAL_ERROR "not installed: /${file}")
  endif()
endforeach()

# The installed program needs nothing from the build folder.
set(ENV{HOME} ${ROOT}/home)
set(ENV{XDG_CONFIG_HOME} ${ROOT}/home/config)
set(ENV{XDG_RUNTIME_DIR} ${ROOT}/home/run)
file(MAKE_DIRECTORY ${ROOT}/home/run)
execute_process(COMMAND ${ROOT}/usr/bin/talix-cli status --demo
                WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT output MATCHES "ZR-30V")
  message(FATAL_ERROR "installed talix-cli status --demo: exit ${result}\n${output}\n${errors}")
endif()
message(STATUS "installed into ${ROOT}; talix-cli status --demo:\n${output}")
