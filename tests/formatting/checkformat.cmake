# Fails when a C++ file under the given folders is not laid out as clang-format lays it out with
# the repository's .clang-format, naming each such file.
#   cmake -DCLANG_FORMAT=<clang-format> -DSTYLE_FILE=<repo>/.clang-format -DFOLDERS="<dir>|<dir>"
#         [-DEXCLUDE=<regex of paths>] -P checkformat.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT OR NOT STYLE_FILE OR NOT FOLDERS)
  message(FATAL_ERROR "CLANG_FORMAT, STYLE_FILE and FOLDERS must be set")
endif()

# Folders are separated by "|", which passes through a test's command line unchanged.
string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
set(files "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE found ${folder}/*.cpp ${folder}/*.h)
  list(APPEND files ${found})
endforeach()
if(EXCLUDE)
  list(FILTER files EXCLUDE REGEX "${EXCLUDE}")
endif()
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no C++ files under ${FOLDERS}")
endif()

# One run over every file; each place it would change is told as "<file>:<line>:<column>: ...".
execute_process(COMMAND ${CLANG_FORMAT} --style=file:${STYLE_FILE} --dry-run --Werror ${files}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE told)
if(result EQUAL 0)
  return()
endif()
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: (warning|error)" places "${told}")
set(unformatted "")
foreach(place IN LISTS places)
  string(REGEX REPLACE ":[0-9]+:[0-9]+: (warning|error)$" "" file "${place}")
  list(APPEND unformatted ${file})
endforeach()
list(REMOVE_DUPLICATES unformatted)
if(NOT unformatted)
  message(FATAL_ERROR "clang-format failed:\n${told}")
endif()
list(JOIN unformatted "\n  " names)
message(FATAL_ERROR "Not as clang-format lays them out (run clang-format -i on them):\n  ${names}")
