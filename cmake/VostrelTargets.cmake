# Drops the files below the given folders (relative to the current source folder) from a list:
# a sub-folder that is a library or test program of its own.
function(vostrel_exclude_dirs listVar)
  set(files ${${listVar}})
  foreach(d ${ARGN})
    list(FILTER files EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${d}/")
  endforeach()
  set(${listVar} ${files} PARENT_SCOPE)
endfunction()

# One static library per source folder: every .cpp below DIR is part of it, so adding a unit
# needs no CMake edit. Warnings are on and errors for our own code.
set(VOSTREL_WARNINGS -Wall -Wextra -Wno-unused-parameter)

function(vostrel_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_INCLUDES;MORE_DIRS;EXCLUDE_DIRS" ${ARGN})
  set(srcs "")
  foreach(d ${dir} ${ARG_MORE_DIRS})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    list(APPEND srcs ${more})
  endforeach()
  vostrel_exclude_dirs(srcs ${ARG_EXCLUDE_DIRS})
  if(NOT srcs)
    # A folder whose units are not written yet still gives a linkable library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// no units yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${ARG_PUBLIC_INCLUDES})
  target_compile_options(${name} PRIVATE ${VOSTREL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A test program never sees the user's home: HOME and the XDG folders of each of its processes
# are folders of that process under the build tree (tests/TestHome.cpp), however it is started.
function(vostrel_test_home target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/TestHome.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/TestHome.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                              COMPILE_DEFINITIONS VOSTREL_TEST_HOME_ROOT="${CMAKE_BINARY_DIR}/test-home")
endfunction()

# One GoogleTest program per test folder; each test case is its own CTest test. ENGINE: the
# program shows pages, and sets the browser engine's process up before its first test
# (tests/EngineProcess.cpp). The windows of a window test program open on the test platform's
# one screen of 1366 x 768 (tests/data/screens/window-tests.json), the smallest desk the program
# is made for: at 1.5 a work area of 911 x 512.
function(vostrel_test name dir)
  cmake_parse_arguments(ARG "ENGINE;WINDOW_STATE_REPORT" "" "DEPS;ENV;WHOLE;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  vostrel_exclude_dirs(srcs ${ARG_EXCLUDE_DIRS})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${VOSTREL_UNITY_TEST_BATCH_SIZE})
  # In the AddressSanitizer tree the tests' own code builds unoptimised: the sanitizer checks it
  # just the same, the code under test keeps its optimisation, and the tree builds much faster.
  # ThreadSanitizer watches every stack access of unoptimised code and runs such tests twice as
  # slowly, so its tree keeps the tests optimised.
  if(VOSTREL_SANITIZE MATCHES "address" AND NOT VOSTREL_SANITIZE MATCHES "thread")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VOSTREL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  vostrel_link_whole(${name} ${ARG_WHOLE})
  # Wall-clock bounds of the tests (a scan that must stay linear) are multiplied by this in the
  # sanitizer trees, which run the same code several times slower on a loaded machine.
  set(timeScale 1)
  if(VOSTREL_SANITIZE)
    set(timeScale 10)
  endif()
  target_compile_definitions(${name} PRIVATE VOSTREL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                             VOSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VOSTREL_TEST_TIME_SCALE=${timeScale})
  vostrel_test_home(${name})
  # Window test programs check that each test leaves the pointer, the focus and the windows as it
  # found them (tests/WindowTestState.cpp); WINDOW_STATE_REPORT: only reported under CTest, for a
  # program whose tests are not mended yet.
  if("Qt6::Test" IN_LIST ARG_DEPS)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/WindowTestState.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/WindowTestState.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    if(ARG_WINDOW_STATE_REPORT)
      list(APPEND ARG_ENV VOSTREL_WINDOW_STATE=report)
    endif()
  endif()
  if(ARG_ENGINE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/EngineProcess.cpp)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/EngineProcess.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # Sanitizers
  # slow some tests by far more than the rest (ThreadSanitizer runs regex-heavy ones 60 times
  # slower), so their trees give each test longer.
  set(timeout 120)
  if(VOSTREL_SANITIZE)
    set(timeout 600)
  endif()
  # Window tests named "*Layout*" run a second time at scale 1.5 (the process-wide scale is
  # fixed when the application object is made, so each scale is a process of its own).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS PROPERTIES TIMEOUT ${timeout})
  set(scaled "")
  if(NOT VOSTREL_LOGIC_ONLY)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "*Layout*" TEST_SUFFIX "@1.5x"
                         TEST_LIST ${name}_SCALED_TESTS PROPERTIES TIMEOUT ${timeout})
    set(scaled ${name}_SCALED_TESTS)
  endif()
  # The environment is set once the discovered names are known: handed through the discovery's
  # PROPERTIES, a list of variables would lose all but its first.
  set(platform offscreen)
  if("Qt6::Test" IN_LIST ARG_DEPS)
    set(platform offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/data/screens/window-tests.json)
  endif()
  set(env QT_QPA_PLATFORM=${platform} VOSTREL_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output/${name} ${ARG_ENV})
  set(envFile ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${envFile}
       "foreach(t IN LISTS ${name}_TESTS)\n"
       "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${env}\")\n"
       "endforeach()\n")
  if(scaled)
    file(APPEND ${envFile}
         "foreach(t IN LISTS ${scaled})\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${env};QT_SCALE_FACTOR=1.5\")\n"
         "endforeach()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${envFile})
endfunction()

# Server messages register themselves by type number from static initialisers; a static
# library would drop every unit nothing refers to, so programs take these libraries whole. The
# whole copy comes first on the link line; the library's normal place later then adds nothing.
function(vostrel_link_whole target)
  foreach(lib ${ARGN})
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()
