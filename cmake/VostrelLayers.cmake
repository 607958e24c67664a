# The layers of the sources, from the bottom; a file may include only its own layer and those
# below it:
#   base (runtime, Common, platform) <- session (session, MsgReceiveAgent) <- model
#   <- business (agent, the messages XvDownMessage and XvUpCommand, CRM, Component/Media)
#   <- ui <- Controls <- Component <- Frame/BrowserFrame <- the panes of Frame/ and AI/ <- forms
#   <- app
# The folders of one layer may include each other (the agent builds the commands it sends and
# the messages write into the agent). docs/ARCHITECTURE.md draws the same order.
# Usable at configure time (include this file) and as a script:
#   cmake -DVOSTREL_SRC=<src folder> -P cmake/VostrelLayers.cmake

# The layer of a path relative to src/ (a source file or an include): -1 for what is no layer
# of ours (a system header, a file at the top of src/); a folder not named here is in the base.
function(vostrel_layer_of path outVar)
  set(level -1)
  if(path MATCHES "^Component/Media/")
    set(level 3)
  elseif(path MATCHES "^(session|MsgReceiveAgent)/")
    set(level 1)
  elseif(path MATCHES "^model/")
    set(level 2)
  elseif(path MATCHES "^(agent|XvDownMessage|XvUpCommand|CRM)/")
    set(level 3)
  elseif(path MATCHES "^ui/")
    set(level 4)
  elseif(path MATCHES "^Controls/")
    set(level 5)
  elseif(path MATCHES "^Component/")
    set(level 6)
  elseif(path MATCHES "^Frame/BrowserFrame/")
    set(level 7)
  elseif(path MATCHES "^(Frame|AI)/")
    set(level 8)
  elseif(path MATCHES "^forms/")
    set(level 9)
  elseif(path MATCHES "^app/")
    set(level 10)
  elseif(path MATCHES "^[A-Za-z0-9_]+/")
    set(level 0)
  endif()
  set(${outVar} ${level} PARENT_SCOPE)
endfunction()

# Scans every source below srcDir; each include of a higher layer is one line in outVar.
function(vostrel_layer_faults srcDir outVar)
  # A relative folder is the working folder's (a glob relative to it would find nothing).
  get_filename_component(srcDir "${srcDir}" ABSOLUTE)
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
    message(FATAL_ERROR "Layers: a folder includes one above it (see cmake/VostrelLayers.cmake):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND VOSTREL_SRC)
  vostrel_check_layers(${VOSTREL_SRC})
  message(STATUS "Layers: every include points down")
endif()
