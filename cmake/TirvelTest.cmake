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
