# Every test runs with a home and XDG folders of its own in the build tree, so that nothing a test
# or a library under it writes (caches, logs, settings) reaches the user's or another test's.
# In-process tests get no session bus: the address is one libdbus cannot use, so it launches
# none of its own either. Window tests run offscreen unless the caller has chosen a platform, so a
# plain `ctest` never needs a display: offscreen is appended to the caller's QT_QPA_PLATFORM as
# the platform Qt falls back to, so QT_QPA_PLATFORM=xcb ctest runs them on the caller's display.
set(TIRVEL_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)
# Where Qt's platform plugins lie, for runners that skip when one is not installed.
set(TIRVEL_QT_PLATFORMS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms)

# tirvel_test_environment(NAME RESULT): the environment of test NAME.
function(tirvel_test_environment name result)
  set(home ${TIRVEL_TEST_HOME}/${name})
  # Qt and other libraries refuse a runtime folder that others may read, and fall back to one of
  # their own in /tmp.
  file(MAKE_DIRECTORY ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${result}
    "HOME=${home}"
    "XDG_CONFIG_HOME=${home}/.config"
    "XDG_CACHE_HOME=${home}/.cache"
    "XDG_DATA_HOME=${home}/.local/share"
    "XDG_STATE_HOME=${home}/.local/state"
    "XDG_RUNTIME_DIR=${home}/runtime"
    "DBUS_SESSION_BUS_ADDRESS=disabled:"
    "QT_QPA_PLATFORMTHEME="
    "QT_LOGGING_RULES=qt.qpa.*=false"
    "TIRVEL_QT_PLATFORMS=${TIRVEL_QT_PLATFORMS}"
    PARENT_SCOPE)
endfunction()

# tirvel_add_test(NAME SOURCES <files> LIBS <targets> [LABELS <labels>])
# One Qt Test executable per concept.
function(tirvel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  tirvel_add_offscreen_test(${name} COMMAND ${name} LABELS ${ARG_LABELS})
endfunction()

# tirvel_add_offscreen_test(NAME COMMAND <command...> [LABELS <labels>] [ENVIRONMENT <vars>])
# A test run in-process, offscreen unless the caller chose a platform.
function(tirvel_add_offscreen_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND;LABELS;ENVIRONMENT" ${ARGN})
  tirvel_test_environment(${name} environment)
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "${environment};${ARG_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=string_append:\\;offscreen"
    SKIP_RETURN_CODE 77)
endfunction()

# tirvel_add_ui_test(NAME SOURCES <files>): a test that drives the real window through the
# program's application object (tests/support).
function(tirvel_add_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  tirvel_add_test(${name} SOURCES ${ARG_SOURCES} LIBS ui_fixture ${ARG_LIBS} LABELS ui)
endfunction()

# tirvel_add_window_system_test(NAME SESSION <session> COMMAND <command...>): a test that needs a
# real window system, run by its runner in tests/support, which starts the servers and a session
# bus of the test's own and stops them afterwards. The sessions:
#   xcb       Xvfb with openbox (with-xvfb)
#   xcb-bare  Xvfb without a window manager (with-xvfb --no-window-manager)
#   xcb-xfwm4, xcb-metacity, xcb-icewm: Xvfb with that window manager (with-xvfb --window-manager)
#   wayland   a headless weston, the command as its Wayland client (with-weston)
#   xwayland  the same weston, the command as an X client of its Xwayland (with-weston --xwayland)
#   wayland-x<scale>  a headless sway whose output has that scale, fractional ones included
#             (with-sway --scale)
# Where a server or tool is missing, the runner or the test prints a SKIP line and exits with 77,
# which CTest counts as a skip.
function(tirvel_add_window_system_test name)
  cmake_parse_arguments(ARG "" "SESSION" "COMMAND" ${ARGN})
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  if(ARG_SESSION STREQUAL "xcb")
    set(runner ${support}/with-xvfb)
    set(label xcb)
  elseif(ARG_SESSION STREQUAL "xcb-bare")
    set(runner ${support}/with-xvfb --no-window-manager)
    set(label xcb)
  elseif(ARG_SESSION MATCHES "^xcb-(xfwm4|metacity|icewm)$")
    set(runner ${support}/with-xvfb --window-manager ${CMAKE_MATCH_1})
    set(label xcb)
  elseif(ARG_SESSION STREQUAL "wayland")
    set(runner ${support}/with-weston)
    set(label wayland)
  elseif(ARG_SESSION STREQUAL "xwayland")
    set(runner ${support}/with-weston --xwayland)
    set(label xwayland)
  elseif(ARG_SESSION MATCHES "^wayland-x([0-9.]+)$")
    set(runner ${support}/with-sway --scale ${CMAKE_MATCH_1})
    set(label wayland)
  else()
    message(FATAL_ERROR "${name}: unknown session '${ARG_SESSION}'")
  endif()
  tirvel_test_environment(${name} environment)
  add_test(NAME ${name} COMMAND ${runner} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES
    LABELS ${label}
    ENVIRONMENT "${environment}"
    SKIP_RETURN_CODE 77)
endfunction()

# tirvel_on_two_screens(TEST): runs an offscreen test on two screens side by side, the second at
# twice the density of the first. The density is Qt's own scale factor for the screen, as an X11
# desktop sets it, which a window takes on every Qt release: the offscreen platform's own ratio
# for a screen reaches only the screen on Qt 6.8 and later, where a widget takes its window's
# ratio, not its screen's, and an offscreen window's is always 1.
set(TIRVEL_TWO_SCREENS ${PROJECT_BINARY_DIR}/screens-1x-2x.json)
file(WRITE ${TIRVEL_TWO_SCREENS} [=[{"screens":[
  {"name":"1x","x":0,"y":0,"width":1000,"height":800,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
  {"name":"2x","x":1000,"y":0,"width":1000,"height":800,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}]=])
function(tirvel_on_two_screens test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${TIRVEL_TWO_SCREENS}" "QT_SCREEN_SCALE_FACTORS=1x=1\\;2x=2")
endfunction()
