# Run by ctest (through the include file qvl_add_test writes) whenever a test program is newer
# than its list of entries: reads the program's tests and writes one CTest entry per test suite,
# or per test for the programs whose every test starts programs of its own (EACH_TEST). A suite
# runs in one process, so the price of starting a test program is paid once per suite rather
# than once per test; GoogleTest's own output still names every test that fails.
function(qvl_write_test_entries)
  cmake_parse_arguments(E "" "PROGRAM;NAME;OUTPUT;WORKING_DIRECTORY;EACH_TEST" "PROPERTIES" ${ARGN})
  execute_process(COMMAND "${E_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${E_WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 60)
  set(properties "")
  foreach(item IN LISTS E_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  set(content "")
  if(NOT result EQUAL 0)
    # A program that cannot even list its tests runs whole, so that its failure is shown by name.
    string(APPEND content "add_test([==[${E_NAME}]==] [==[${E_PROGRAM}]==])\n")
    string(APPEND content "set_tests_properties([==[${E_NAME}]==] PROPERTIES WORKING_DIRECTORY [==[${E_WORKING_DIRECTORY}]==]${properties})\n")
    file(WRITE "${E_OUTPUT}" "${content}")
    return()
  endif()

  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  set(entries "")
  foreach(line IN LISTS lines)
    # A parameter's or type's description follows a '#'; the name is what comes before it.
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT E_EACH_TEST)
        list(APPEND entries "${suite}|${suite}.*")
      endif()
    elseif(line MATCHES "^  (.+)$" AND E_EACH_TEST AND NOT suite STREQUAL "")
      set(test "${CMAKE_MATCH_1}")
      list(APPEND entries "${suite}.${test}|${suite}.${test}")
    endif()
  endforeach()

  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 label)
    list(GET parts 1 filter)
    set(name "${E_NAME}.${label}")
    # Tests kept out of the run (DISABLED_) are left out here too, as GoogleTest leaves them.
    if(label MATCHES "(^|\\.)DISABLED_")
      continue()
    endif()
    string(APPEND content "add_test([==[${name}]==] [==[${E_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n")
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${E_WORKING_DIRECTORY}]==]${properties})\n")
    if(E_EACH_TEST)
      # A test that finds its conditions missing says so, and is counted as skipped.
      string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
    endif()
  endforeach()
  file(WRITE "${E_OUTPUT}" "${content}")
endfunction()
