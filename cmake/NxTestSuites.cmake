# Run by CTest before the tests: one CTest test per test suite of a GoogleTest program.
# A program start costs more than most of its tests under the sanitizers, so the tests of
# a suite share one process; the suites run in parallel, each with its own filter.
#   NX_EXE: the program, NX_PROGRAM: its name, NX_OUT: the generated list (kept until the
#   program changes), NX_WORKDIR: where the tests run.
if(NOT EXISTS "${NX_EXE}")
  add_test("${NX_PROGRAM}_NOT_BUILT" "${NX_PROGRAM}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${NX_OUT}" OR "${NX_EXE}" IS_NEWER_THAN "${NX_OUT}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${NX_OUT}")
  # The programs build a Qt application before listing; it needs no screen.
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${NX_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${NX_WORKDIR}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NX_EXE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(line MATCHES "^  ([^ ]+)" AND DEFINED suite)
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
        math(EXPR count_${suite} "${count_${suite}} + 1")
      endif()
    endif()
  endforeach()
  set(script "")
  foreach(suite IN LISTS suites)
    if(count_${suite} EQUAL 0)
      continue()
    endif()
    # Two minutes a program start, and a generous bound per test of the suite.
    math(EXPR timeout "120 + 30 * ${count_${suite}}")
    string(APPEND script
      "add_test([=[${NX_PROGRAM}/${suite}]=] [==[${NX_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${NX_PROGRAM}/${suite}]=] PROPERTIES"
      " WORKING_DIRECTORY [==[${NX_WORKDIR}]==]"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen"
      " TIMEOUT ${timeout})\n")
  endforeach()
  file(WRITE "${NX_OUT}" "${script}")
endif()
include("${NX_OUT}")
