# The layers of the sources: the headless folders at the bottom, then the window folders, each
# of which may include only itself and the layers below it:
#   logic (runtime .. messages, Component/Media)  <- ui <- Controls <- Component
#   <- Frame/BrowserFrame <- the panes of Frame/ and AI/ <- forms <- app
# Usable at configure time (include this file) and as a script:
#   cmake -DVOSTREL_SRC=<src folder> -P cmake/VostrelLayers.cmake

# The layer of a path relative to src/ (a source file or an include): -1 for what is no layer
# of ours (a system header, a file at the top of src/).
function(vostrel_layer_of path outVar)
  set(level -1)
  if(path MATCHES "^Component/Media/")
    set(level 0)
  elseif(path MATCHES "^ui/")
    set(level 1)
  elseif(path MATCHES "^Controls/")
    set(level 2)
  elseif(path MATCHES "^Component/")
    set(level 3)
  elseif(path MATCHES "^Frame/BrowserFrame/")
    set(level 4)
  elseif(path MATCHES "^(Frame|AI)/")
    set(level 5)
  elseif(path MATCHES "^forms/")
    set(level 6)
  elseif(path MATCHES "^app/")
    set(level 7)
  elseif(path MATCHES "^[A-Za-z0-9_]+/")
    set(level 0)
  endif()
  set(${outVar} ${level} PARENT_SCOPE)
endfunction()

# Scans every source below srcDir; each include of a higher layer is one line in outVar.
function(vostrel_layer_faults srcDir outVar)
  file(GLOB_RECURSE files RELATIVE ${srcDir} ${srcDir}/*.h ${srcDir}/*.cpp)
  set(faults "")
  foreach(f ${files})
    vostrel_layer_of(${f} own)
    if(own LESS 0)
      continue()
    endif()
    file(STRINGS ${srcDir}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      vostrel_layer_of(${included} theirs)
      if(theirs GREATER own)
        list(APPEND faults "src/${f} includes ${included}, a higher layer")
      endif()
    endforeach()
  endforeach()
  set(${outVar} ${faults} PARENT_SCOPE)
endfunction()

function(vostrel_check_layers srcDir)
  vostrel_layer_faults(${srcDir} faults)
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Window layers: a folder includes one above it (see cmake/VostrelLayers.cmake):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND VOSTREL_SRC)
  vostrel_check_layers(${VOSTREL_SRC})
  message(STATUS "Window layers: every include points down")
endif()
