# Include-order check: cmake -DSRC=<source folder>/src -P include_order.cmake
#
# The libraries depend one way, each on the ones before it in the chain of libraries.cmake; a
# file may include headers of its own library and of the libraries before it, never of one
# after it. The program (src/app) may include every library. Every form of include counts:
# "ledger/X.h", <ledger/X.h> and a path relative to the file ("../ledger/X.h"). A file that
# includes upward is named with the include, and the check fails. Naming a later library's
# namespace (tv::entry, say) in code counts the same.
include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)
set(order ${TV_LIBRARY_ORDER})

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "include_order.cmake: SRC must name the src folder")
endif()

set(fouten 0)
set(bekeken 0)
foreach(lib ${order})
  list(FIND order ${lib} eigen)
  # The namespaces above this library: only a line naming one of them can reach upward.
  set(boven app)
  foreach(ander ${order})
    list(FIND order ${ander} rang)
    if(rang GREATER eigen)
      list(APPEND boven ${ander})
    endif()
  endforeach()
  list(JOIN boven "|" boven)
  file(GLOB_RECURSE bestanden "${SRC}/${lib}/*.h" "${SRC}/${lib}/*.cpp")
  foreach(bestand ${bestanden})
    math(EXPR bekeken "${bekeken} + 1")
    # Only a relative path or one that starts in a library above can reach upward.
    file(STRINGS "${bestand}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\.?/|(${boven})/)")
    get_filename_component(map "${bestand}" DIRECTORY)
    # A namespace of a library above, named in code (a forward declaration, a qualified name),
    # is the same reach upward without an include.
    file(STRINGS "${bestand}" namen REGEX "tv::(${boven})([^a-z]|$)")
    foreach(regel ${namen})
      if(regel MATCHES "^[ \t]*//")
        continue()
      endif()
      string(REGEX MATCHALL "tv::[a-z]+" genoemd "${regel}")
      foreach(ns ${genoemd})
        string(SUBSTRING "${ns}" 4 -1 doel)
        list(FIND order ${doel} rang)
        if(doel STREQUAL "app" OR rang GREATER eigen)
          file(RELATIVE_PATH naam "${SRC}/.." "${bestand}")
          string(STRIP "${regel}" regel)
          message("${naam}: ${regel}: ${doel} is above ${lib}")
          math(EXPR fouten "${fouten} + 1")
        endif()
      endforeach()
    endforeach()
    foreach(regel ${includes})
      if(regel MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
        set(pad "${CMAKE_MATCH_1}")
      else()
        continue()
      endif()
      # A relative path is taken from the including file's folder; a path that leaves src/
      # (a system or Qt header) names no library.
      if(pad MATCHES "^\\.\\.?/")
        get_filename_component(pad "${map}/${pad}" ABSOLUTE)
        file(RELATIVE_PATH pad "${SRC}" "${pad}")
      endif()
      if(NOT pad MATCHES "^([^/.][^/]*)/")
        continue()
      endif()
      set(doel ${CMAKE_MATCH_1})
      list(FIND order ${doel} rang)
      if(doel STREQUAL "app" OR rang GREATER eigen)
        file(RELATIVE_PATH naam "${SRC}/.." "${bestand}")
        string(STRIP "${regel}" regel)
        message("${naam}: ${regel}: ${doel} is above ${lib}")
        math(EXPR fouten "${fouten} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bekeken EQUAL 0)
  message(FATAL_ERROR "include_order.cmake: no sources found under ${SRC}")
endif()
if(fouten GREATER 0)
  message(FATAL_ERROR "${fouten} line(s) reach a library above their own")
endif()
message(STATUS "${bekeken} files include only their own library and those below it")
