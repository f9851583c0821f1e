# Fails when a source folder includes a header of a folder it must not reach.
#   cmake -DSOURCE_DIR=<repo>/src -P checkincludes.cmake
#
# The table below is the dependency graph of the libraries: each folder may include its own
# headers and those of the folders listed for it, nothing else. An entry with a file name
# allows that one header only (the printing module's one header is all the adapters see of it). A folder missing from the table fails too: a new library says here
# where it stands. A library in a folder of another library's ("imagelist/editor") is a folder
# of its own: its files answer to its own row, and including it counts as reaching it, not its
# parent.
cmake_minimum_required(VERSION 3.25)

set(allowed_platform   platform)
set(allowed_adapters   adapters platform printing/printingfunctions.h)
set(allowed_printing   printing platform)
set(allowed_core       core platform)
# The services bundle only names the services; the composition root builds them.
set(allowed_services   services)
set(allowed_interest   interest core platform)
set(allowed_tools      tools core platform)
set(allowed_documents  documents core platform)
set(allowed_colors      colors)
set(allowed_controlbase controlbase)
set(allowed_imagelist  imagelist colors controlbase platform)
set(allowed_controls   controls imagelist colors controlbase platform)
set(allowed_documentwindows documentwindows documents controls imagelist colors controlbase core platform services)
set(allowed_mainwindow mainwindow imagelist controls colors controlbase core platform services)
set(allowed_interestwindows interestwindows interest controls imagelist colors controlbase core platform services)
set(allowed_toolwindows toolwindows tools controls imagelist colors controlbase core platform services)
set(allowed_shell      shell mainwindow imagelist controls colors controlbase core platform adapters services)
# The image list editor, a program of its own: its composition root builds the real dialogs.
set(allowed_imagelist/editor imagelist/editor imagelist colors controlbase platform
    adapters/qtcolorpicker.h adapters/qtfilepicker.h adapters/qtmessageboxes.h)
set(allowed_app        app services shell mainwindow interestwindows toolwindows interest tools documentwindows documents imagelist controls colors controlbase core platform adapters)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The folders that are libraries inside another library's folder.
set(nested_folders imagelist/editor)

# The library a file or header path (relative to src) belongs to: its nested folder, or its
# first path part.
function(owning_folder path out)
  foreach(nested IN LISTS nested_folders)
    string(LENGTH "${nested}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${nested}/")
      set(${out} ${nested} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  string(REGEX REPLACE "/.*" "" first "${path}")
  set(${out} ${first} PARENT_SCOPE)
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
list(APPEND folders ${nested_folders})
set(faults "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  if(NOT DEFINED allowed_${folder})
    string(APPEND faults "  src/${folder}: not in the table of tests/layering/checkincludes.cmake\n")
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    owning_folder("${relative}" owner)
    if(NOT owner STREQUAL folder)
      continue() # checked with its own folder
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      owning_folder("${header}" target)
      if(NOT target IN_LIST allowed_${folder} AND NOT header IN_LIST allowed_${folder})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND faults "  src/${shown} includes \"${header}\" (src/${folder} may include: ${allowed_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the dependency graph:\n${faults}")
endif()
message(STATUS "Every include keeps to the dependency graph.")
