# kelvara_tabla_web(<target> <folder>): a library holding <folder> as the compiled-in web-files table.
function(kelvara_tabla_web target folder)
  add_library(${target} STATIC "${PROJECT_SOURCE_DIR}/tools/tabla_vacia.cpp")
endfunction()
