# The shipped binaries hold no test access: no symbol of theirs (nm -C, and nm -CD of those with a
# dynamic symbol table) names a seam that only the test programs link: a TestAccess one, a name
# that begins with Test or says it is for tests (ForTest, ForTesting, TestSeam, TestHook,
# TestOnly), or KeptOnThisThread, the reader of the command blocks that only their tests call.
#   cmake -DVOSTREL_NM=<nm> "-DVOSTREL_BINARIES=<file>;<file>..." -P cmake/VostrelShippedSymbols.cmake
if(NOT VOSTREL_NM)
  set(VOSTREL_NM nm)
endif()
# A name as it stands in a symbol: after the start, a scope, a blank, a bracket or a pointer.
set(seam "(^|::|[ (<*&])(Test[A-Z_][A-Za-z0-9_]*|[A-Za-z0-9_]*(TestAccess|ForTests?|ForTesting|TestSeam|TestHook|TestOnly)[A-Za-z0-9_]*|KeptOnThisThread)([^A-Za-z0-9_]|$)")
set(found "")
foreach(binary ${VOSTREL_BINARIES})
  if(NOT EXISTS "${binary}")
    message(FATAL_ERROR "${binary} is not built")
  endif()
  execute_process(COMMAND ${VOSTREL_NM} -C "${binary}" OUTPUT_VARIABLE symbols ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm -C ${binary} failed: ${err}")
  endif()
  # An object or archive has no dynamic symbol table: nm -CD then says so and lists nothing.
  execute_process(COMMAND ${VOSTREL_NM} -CD "${binary}" OUTPUT_VARIABLE dynamic ERROR_QUIET)
  string(REPLACE "\n" ";" lines "${symbols}\n${dynamic}")
  foreach(line ${lines})
    if(line MATCHES "${seam}")
      string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" symbol "${line}")
      list(APPEND found "${binary} holds ${symbol}")
    endif()
  endforeach()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "Test access in a shipped binary:\n${text}")
endif()
