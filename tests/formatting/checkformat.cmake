# Fails when a C++ file under the given folders is not laid out as clang-format lays it out with
# the repository's .clang-format, naming each such file.
#   cmake -DCLANG_FORMAT=<clang-format> -DSTYLE_FILE=<repo>/.clang-format -DFOLDERS="<dir>;<dir>"
#         [-DEXCLUDE=<regex of paths>] -P checkformat.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT OR NOT STYLE_FILE OR NOT FOLDERS)
  message(FATAL_ERROR "CLANG_FORMAT, STYLE_FILE and FOLDERS must be set")
endif()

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

set(unformatted "")
foreach(file IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --style=file:${STYLE_FILE} --dry-run --Werror ${file}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND unformatted ${file})
  endif()
endforeach()

if(unformatted)
  list(JOIN unformatted "\n  " names)
  message(FATAL_ERROR "Not as clang-format lays them out (run clang-format -i on them):\n  ${names}")
endif()
