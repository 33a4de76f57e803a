# Every test runs with a home and XDG folders of its own in the build tree, so that nothing a test
# or a library under it writes (caches, logs, settings) reaches the user's. Window tests run
# offscreen unless the caller has chosen a platform, so a plain `ctest` never needs a display:
# offscreen is appended to the caller's QT_QPA_PLATFORM as the platform Qt falls back to, so
# QT_QPA_PLATFORM=xcb ctest runs them on the caller's display.
set(TIRVEL_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)
# Qt and other libraries refuse a runtime folder that others may read, and fall back to one of
# their own in /tmp.
file(MAKE_DIRECTORY ${TIRVEL_TEST_HOME}/runtime)
file(CHMOD ${TIRVEL_TEST_HOME}/runtime
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(TIRVEL_TEST_ENVIRONMENT
  "HOME=${TIRVEL_TEST_HOME}"
  "XDG_CONFIG_HOME=${TIRVEL_TEST_HOME}/.config"
  "XDG_CACHE_HOME=${TIRVEL_TEST_HOME}/.cache"
  "XDG_DATA_HOME=${TIRVEL_TEST_HOME}/.local/share"
  "XDG_STATE_HOME=${TIRVEL_TEST_HOME}/.local/state"
  "XDG_RUNTIME_DIR=${TIRVEL_TEST_HOME}/runtime"
  "QT_QPA_PLATFORMTHEME="
  "QT_LOGGING_RULES=qt.qpa.*=false")

# tirvel_add_test(NAME SOURCES <files> LIBS <targets> [LABELS <labels>])
# One Qt Test executable per concept.
function(tirvel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "${TIRVEL_TEST_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=string_append:\\;offscreen")
endfunction()

# tirvel_add_ui_test(NAME SOURCES <files>): a test that drives the real window through the
# program's application object (tests/support).
function(tirvel_add_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  tirvel_add_test(${name} SOURCES ${ARG_SOURCES} LIBS ui_fixture ${ARG_LIBS} LABELS ui)
endfunction()

# tirvel_add_xcb_test(NAME COMMAND <command...> [WINDOW_MANAGER ON|OFF]): a test that needs a
# real window system, run on its own X server (tests/support/with-xvfb), with openbox unless
# WINDOW_MANAGER is OFF. It skips itself where the server or the tools are missing.
function(tirvel_add_xcb_test name)
  cmake_parse_arguments(ARG "" "WINDOW_MANAGER" "COMMAND" ${ARGN})
  set(options)
  if(DEFINED ARG_WINDOW_MANAGER AND NOT ARG_WINDOW_MANAGER)
    set(options --no-window-manager)
  endif()
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb ${options} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES
    LABELS xcb
    ENVIRONMENT "${TIRVEL_TEST_ENVIRONMENT}"
    SKIP_REGULAR_EXPRESSION "SKIP   : [A-Za-z]+::initTestCase\\(\\)|^SKIP:")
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
